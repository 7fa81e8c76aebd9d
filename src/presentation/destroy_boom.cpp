#include "presentation/destroy_boom.h"

#include "core/game_state.h"
#include "platform/engine/sound.h"
#include "platform/engine/world.h"

namespace ka {

DestroyBoom::DestroyBoom() {
  // EnableCoroutine() starts the routine by this exact string, so the two must stay the same.
  registerRoutine("DestroyEffect", [this] { return DestroyEffect(); });
}

void DestroyBoom::onStart() {
  if (state::HUDController::enableSound) PlaySound();
  anim = gameObject().get<Animator>();
}

void DestroyBoom::onFrame() {
  if (anim) anim->setBool("enableEffect", enableEffect);
  // While the shared flag stands, every frame starts one more removal; the first to end decides.
  if (enableEffect) EnableCoroutine();
}

void DestroyBoom::PlaySound() {
  if (SoundEmitter* s = gameObject().get<SoundEmitter>()) s->play();
}

Routine DestroyBoom::DestroyEffect() {
  co_await seconds(1);
  enableEffect = false;
  engine().destroy(gameObject());
}

void DestroyFinishedParticle::onFrame() {
  // An object without a particle system counts as finished and goes at its first frame.
  if (!thisParticleSystem || !thisParticleSystem->isPlaying()) engine().destroy(gameObject());
}

void DestroyFinishedParticle::onLeaveView() { engine().destroy(gameObject()); }

}  // namespace ka
