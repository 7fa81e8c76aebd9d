#pragma once
// The crowd around the ring: its murmur under the whole match, and its "ooh" when a punch lands.

#include <cstdint>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/sound.h"

namespace ka {

class DestroyBoom;

/// Keeps the stands' murmur going while the sound is on (faded out when it is switched off), and
/// has the crowd gasp at a new hit burst. Sits on an object whose emitter loops the murmur; the
/// gasp plays on `ooh`.
class CrowdBed : public Behaviour {
 public:
  /// The emitter of the gasps, and the takes it picks from (the sound's own random sequence).
  Ref<SoundEmitter> ooh;
  std::vector<ClipRef> oohs;

  void onFrame() override;

 private:
  /// The bursts of the last frame: one that was not among them is a new hit.
  std::vector<const DestroyBoom*> seen_;
  uint64_t structure_ = 0;  ///< the world's structure when they were counted
  /// Real time of the last gasp: a crowd gasps at a flurry once, not at every punch of it.
  double lastOoh_ = -10;
};

}  // namespace ka
