#include "match/tension.h"

#include <cmath>

#include "achievements/ads.h"
#include "core/game_state.h"
#include "match/timer_mode.h"
#include "platform/engine/sound.h"
#include "platform/engine/world.h"

namespace ka {

namespace {
constexpr float kLastSeconds = 5;
}  // namespace

bool MatchTension::close() {
  if (state::ads::crazyMode) {
    const TimerMode* t = World::current()->find<TimerMode>();
    return t && !state::TimerMode::showTimeModeWinner && t->timer > 0 && t->timer <= kLastSeconds;
  }
  return state::RealMode::leftLifes == 1 || state::RealMode::rightLifes == 1;
}

void MatchTension::onFrame() {
  SoundEmitter* layer = gameObject().get<SoundEmitter>();
  const ads* book = engine().find<ads>();
  const SoundEmitter* music = book ? book->gameObject().get<SoundEmitter>() : nullptr;
  const int track = book ? book->musicTrack : -1;
  const bool due = layer && state::HUDController::enableMusic && music && music->isPlaying() && track >= 0 &&
                   track < int(layers.size()) && layers[size_t(track)] && close();
  if (playing_ && (!due || book->musicStarted != trackStarted_)) {
    layer->stop();
    playing_ = false;
  }
  if (!due || playing_) return;
  // In step with the track: started in the frame nearest one of the layer's periods from the
  // track's beginning (within half a frame).
  const ClipRef& clip = layers[size_t(track)];
  const double period = clip->length(), half = clock().realDeltaTime() / 2;
  if (!(period > 0)) return;
  const double into = std::fmod(clock().realTime() - book->musicStarted, period);
  if (into > half && period - into > half) return;
  layer->setClip(clip);
  layer->play();
  playing_ = true;
  trackStarted_ = book->musicStarted;
}

}  // namespace ka
