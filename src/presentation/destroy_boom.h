#pragma once
// Hit effects: a burst that plays its sound and removes itself a second of game time later, and
// particle effects that remove themselves once finished or out of view.

#include "platform/anim.h"
#include "platform/engine.h"
#include "platform/particles.h"

namespace ka {

class DestroyBoom : public Behaviour {
 public:
  /// A hit effect is showing.
  static inline bool enableEffect = false;
  Animator* anim = nullptr;

  DestroyBoom();
  void onStart() override;
  void onFrame() override;
  void PlaySound();
  /// Starts one more removal routine, by its name.
  void EnableCoroutine() { startRoutine("DestroyEffect"); }
  Routine DestroyEffect();
};

class DestroyFinishedParticle : public Behaviour {
 public:
  ParticleEffect* thisParticleSystem = nullptr;
  void onStart() override { thisParticleSystem = gameObject().get<ParticleEffect>(); }
  void onFrame() override {
    if (!thisParticleSystem || !thisParticleSystem->isPlaying()) engine().destroy(gameObject());
  }
  void onLeaveView() override { engine().destroy(gameObject()); }
};

}  // namespace ka
