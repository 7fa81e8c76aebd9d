#include "match/referee.h"

#include "achievements/ads.h"
#include "match/real_mode.h"
#include "platform/engine/sound.h"
#include "platform/engine/world.h"
#include "platform/files/whole_number.h"
#include "platform/ui/ui.h"

namespace ka {

void RefereeAnim::onStart() {
  anim = gameObject().getInChildren<Animator>();
  EnableReferee = false;
  timerEnabled = false;
}

void RefereeAnim::onFrame() {
  if (EnableReferee)
    ShowReferee();
  else
    HideReferee();
}

void RefereeAnim::ShowReferee() {
  // Arms the count once per appearance; without this the timer would go back to 3 every frame and
  // never run out.
  if (timerEnabled) return;
  if (anim) anim->setBool("Show", EnableReferee);
  RefereeText::timer = 3;
  RefereeText::enableTimer = true;
  timerEnabled = true;
}

void RefereeAnim::HideReferee() {
  RefereeText::enableTimer = false;
  timerEnabled = false;
  if (anim) anim->setBool("Show", EnableReferee);
}

void RefereeText::onStart() {
  adsPrivate = Ref<ads>(engine().find<ads>());
  text = gameObject().get<Label>();
  if (state::HUDController::enableSound) playSound();
  enableTimer = false;
}

void RefereeText::playSound() {
  if (SoundEmitter* s = gameObject().get<SoundEmitter>()) s->play();
}

void RefereeText::onFrame() {
  if (!enableTimer) return;
  timer -= float(clock().deltaTime());
  if (text) text->setText(wholeNumber(timer));
  // The count ends on dropping below 1, not 0, so from 3 it lasts about two seconds.
  if (timer >= 1) return;
  if (ads* book = adsPrivate.get()) book->AchReferee();
  timer = 1;
  state::HUDController::reloaded = true;
  // In a timed match the clock carries the reset out on its next step.
  if (ads::crazyMode) return;
  RealMode::ResetPositions(engine());
}

}  // namespace ka
