#include "control/punch_control.h"

#include "core/game_state.h"
#include "fighter/body.h"
#include "fighter/leg_controller.h"
#include "fighter/limb_controller.h"
#include "platform/engine/sound.h"
#include "platform/engine/world.h"

namespace ka {

void PunchControl::punch(BodyBalance& body) {
  itIsKick_ = true;
  ++thrown_;
  HandLimb* hand = (backHand ? backHandC : handC).get();
  ArmLimb* arm = (backHand ? backArmC : armC).get();
  // The red fighter commands the hand before the arm, the blue fighter the arm before the hand.
  if (order_ == Order::HandFirst) {
    hand->HandPunch();
    arm->ArmPunch();
  } else {
    arm->ArmPunch();
    hand->HandPunch();
  }
  backHand = !backHand;
  if (state::ads::kickBoxing) legC->LegPunch();
  body.Jump();
  if (state::HUDController::enableSound) PlayPunchSound();
}

void PunchControl::release(bool legFirst) {
  // The leg returns on one side of the arms or the other, never twice.
  if (legFirst && state::ads::kickBoxing) legC->SetStartOptions();
  handC->SetStartOptions();
  armC->SetStartOptions();
  backHandC->SetStartOptions();
  backArmC->SetStartOptions();
  if (!legFirst && state::ads::kickBoxing) legC->SetStartOptions();
  if (itIsKick_) itIsKick_ = false;
}

void PunchControl::PlayPunchSound() {
  const int i = engine().random().range(0, 4);
  SoundEmitter* s = gameObject().get<SoundEmitter>();
  // An index past the loaded clips is silent: with two clips, 3 plays nothing.
  if (!s || i >= int(ad.size())) return;
  s->setClip(ad[size_t(i)]);
  s->play();
}

}  // namespace ka
