#include "control/red_button.h"

#include "core/coroutine_util.h"
#include "fighter/body.h"
#include "fighter/leg_controller.h"
#include "fighter/limb_controller.h"
#include "platform/world.h"

namespace ka {

void RedButton::onStart() {
  itIsTimeToJump = false;
  itIsNear = false;
  itIsKick = false;
  World& e = engine();
  handC = Ref<HandLimb>(e.find<HandController>());
  armC = Ref<ArmLimb>(e.find<ArmController>());
  backHandC = Ref<HandLimb>(e.find<BackHandController>());
  backArmC = Ref<ArmLimb>(e.find<BackArmController>());
  tC = Ref<Torque>(e.find<Torque>());
  legC = Ref<LegJoint>(e.find<LegController>());
  computerAi = state::HUDController::SetComputerAi;
  canPunch = true;
}

bool RedButton::rigged() const { return tC && limbsThere(); }

void RedButton::PunchButton() {
  if (!canPunch || !rigged()) return;
  punch(*tC);
}

void RedButton::PunchButtonUp() {
  if (!canPunch || !rigged()) return;
  release(/*legFirst=*/true);
}

void RedButton::onFrame() {
  GameObject* blue = engine().findWithTag("RightBody");
  GameObject* red = engine().findWithTag("LeftBody");
  if (!blue || !red) return;
  const float d = blue->transform().position().x - red->transform().position().x;
  if (d < kNear) itIsNear = true;
  if (!computerAi) return;
  if (d < kReach && !buttonPressed) startRoutine(state::ads::crazyMode ? StartPunchCrazyMode() : StartPunch());
}

// The computer's cycle: a wind-up, the punch if the fighter may, a hold, the release. The waits are
// on the real clock, so a pause holds the cycle where it is.
Routine RedButton::StartPunch() { return cycle(false); }
Routine RedButton::StartPunchCrazyMode() { return cycle(true); }
Routine RedButton::FinishPunch() { return hold(0.3f); }
Routine RedButton::FinishPunchCrazyMode() { return hold(0.4f); }

Routine RedButton::cycle(bool crazy) {
  buttonPressed = true;
  co_await startRoutine(CoroutineUtil::WaitForRealSeconds(engine().random().range(0.3f, 0.7f)));
  if (canPunch && itIsTimeToJump && rigged()) punch(*tC);
  startRoutine(crazy ? FinishPunchCrazyMode() : FinishPunch());
}

Routine RedButton::hold(float holdMin) {
  co_await startRoutine(CoroutineUtil::WaitForRealSeconds(engine().random().range(holdMin, 0.8f)));
  if (canPunch && rigged()) release(/*legFirst=*/true);
  buttonPressed = false;
}

}  // namespace ka
