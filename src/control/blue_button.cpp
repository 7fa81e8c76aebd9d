#include "control/blue_button.h"

#include "fighter/body.h"
#include "fighter/leg_controller.h"
#include "fighter/limb_controller.h"
#include "platform/engine/world.h"

namespace ka {

void BlueButton::onStart() {
  canPunch = true;
  itIsKick = false;
  World& e = engine();
  handC = Ref<HandLimb>(e.find<RHandController>());
  armC = Ref<ArmLimb>(e.find<RArmController>());
  backHandC = Ref<HandLimb>(e.find<RBackHandController>());
  backArmC = Ref<ArmLimb>(e.find<RBackArmController>());
  rbC = Ref<RightBody>(e.find<RightBody>());
  legC = Ref<LegJoint>(e.find<RLegController>());
}

void BlueButton::PunchButton() {
  if (!canPunch || !rbC || !limbsThere()) return;
  punch(*rbC);
}

void BlueButton::PunchButtonUp() {
  // During exhaustion nothing is left to release, as StaminaBar has already sent the arms to
  // guard.
  if (!canPunch || !limbsThere()) return;
  release(/*legFirst=*/false);
}

}  // namespace ka
