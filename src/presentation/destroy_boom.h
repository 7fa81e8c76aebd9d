#pragma once
// Hit effects: a burst that plays its sound and removes itself a second of game time later, and
// particle effects that remove themselves once finished or out of view.

#include "core/game_state.h"
#include "platform/engine/anim.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/particles.h"

namespace ka {

class DestroyBoom : public Behaviour, public state::DestroyBoom {
 public:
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
  void onFrame() override;
  void onLeaveView() override;
};

}  // namespace ka
