#include "presentation/crowd.h"

#include <algorithm>

#include "core/game_state.h"
#include "platform/engine/world.h"
#include "presentation/destroy_boom.h"

namespace ka {

namespace {
constexpr double kOohRest = 0.5;  ///< seconds of real time between two gasps at the least
}  // namespace

void CrowdBed::onFrame() {
  SoundEmitter* bed = gameObject().get<SoundEmitter>();
  const bool on = state::HUDController::enableSound;
  if (bed && on && !bed->isPlaying()) bed->play();
  if (bed && !on && bed->isPlaying()) bed->stop();

  // A new burst is something new in the world: while nothing is, there is nothing to look for.
  bool fresh = false;
  if (const uint64_t now = engine().structureVersion(); now != structure_) {
    structure_ = now;
    const std::vector<DestroyBoom*> bursts = engine().findAll<DestroyBoom>();
    for (const DestroyBoom* b : bursts) fresh = fresh || std::find(seen_.begin(), seen_.end(), b) == seen_.end();
    seen_.assign(bursts.begin(), bursts.end());
  }
  const double now = clock().realTime();
  SoundEmitter* gasp = ooh.get();
  if (!fresh || !on || !gasp || oohs.empty() || now - lastOoh_ < kOohRest) return;
  lastOoh_ = now;
  Random& rng = engine().soundRandom();
  gasp->setClip(oohs[size_t(rng.range(0, int(oohs.size())))]);
  gasp->setVolume(rng.range(0.75f, 1.0f));
  gasp->play();
}

}  // namespace ka
