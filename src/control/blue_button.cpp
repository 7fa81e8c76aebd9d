#include "control/blue_button.h"

#include "fighter/body.h"
#include "fighter/leg_controller.h"
#include "fighter/limb_controller.h"

namespace ka {

void BlueButton::onStart() {
  canPunch = true;
  itIsKick = false;
  Engine& e = engine();
  handC = e.find<RHandController>();
  armC = e.find<RArmController>();
  backHandC = e.find<RBackHandController>();
  backArmC = e.find<RBackArmController>();
  rbC = e.find<RightBody>();
  legC = e.find<RLegController>();
}

void BlueButton::PunchButton() {
  if (!canPunch || !rbC || !handC || !armC || !backHandC || !backArmC || !legC) return;
  punch(*rbC);
}

void BlueButton::PunchButtonUp() {
  if (!canPunch || !handC || !armC || !backHandC || !backArmC || !legC) return;
  release(/*legFirst=*/false);
}

}  // namespace ka
