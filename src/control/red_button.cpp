#include "control/red_button.h"

#include "core/coroutine_util.h"
#include "fighter/body.h"
#include "fighter/leg_controller.h"
#include "fighter/limb_controller.h"
#include "platform/engine/world.h"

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

// Needed before punch(*tC) and before release, and tested again after each wait, since the fighter
// may be replaced meanwhile.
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
  GameObject* blue = bodies_.in(engine(), Side::Blue);
  GameObject* red = bodies_.in(engine(), Side::Red);
  if (!blue || !red) return;
  const float d = blue->transform().position().x - red->transform().position().x;
  if (d < kNear) itIsNear = true;
  if (!computerAi) return;
  switch (state::ComputerOpponent::level) {
    case ComputerLevel::Normal:
      if (d < kReach && !buttonPressed) startRoutine(state::ads::crazyMode ? StartPunchCrazyMode() : StartPunch());
      break;
    case ComputerLevel::Easy:
      if (d < kReach && !buttonPressed) startRoutine(easyCycle());
      break;
    case ComputerLevel::Hard: hardFrame(); break;
  }
}

Routine RedButton::easyCycle() {
  buttonPressed = true;
  Random& random = engine().random();
  const Range windUp = easyWindUp(), hold = easyHold();
  co_await startRoutine(CoroutineUtil::WaitForRealSeconds(random.range(windUp.min, windUp.max)));
  const bool hesitates = random.range(0.0f, 1.0f) < kEasyHesitation;
  // Easy lets an exhausted player get their breath back rather than hitting them while they cannot reply.
  if (!hesitates && canPunch && itIsTimeToJump && state::BlueButton::canPunch && rigged()) punch(*tC);
  co_await startRoutine(CoroutineUtil::WaitForRealSeconds(random.range(hold.min, hold.max)));
  if (canPunch && rigged()) release(/*legFirst=*/true);
  buttonPressed = false;
}

void RedButton::hardFrame() {
  HardComputer::View v;
  if (!rigged() || state::HUDController::paused || !hard_.look(engine(), Side::Red, v)) return;
  Random& random = engine().random();
  switch (hard_.decide(v)) {
    case HardComputer::Act::Press:
      if (canPunch && itIsTimeToJump) {
        punch(*tC);
        hard_.pressed(v, random);
      }
      break;
    case HardComputer::Act::Release:
      if (canPunch) release(/*legFirst=*/true);
      hard_.released(v.now, random);
      break;
    case HardComputer::Act::Wait: break;
  }
}

// The computer's cycle: a wind-up, the punch if the fighter may, a hold, the release. The waits are
// on the real clock, so a pause holds the cycle where it is.
Routine RedButton::StartPunch() { return cycle(false); }
Routine RedButton::StartPunchCrazyMode() { return cycle(true); }
Routine RedButton::FinishPunch() { return hold(kHoldMin); }
Routine RedButton::FinishPunchCrazyMode() { return hold(kCrazyHoldMin); }

Routine RedButton::cycle(bool crazy) {
  buttonPressed = true;
  co_await startRoutine(CoroutineUtil::WaitForRealSeconds(engine().random().range(kWindUpMin, kWindUpMax)));
  if (canPunch && itIsTimeToJump && rigged()) punch(*tC);
  // Started without being awaited; buttonPressed stays true until hold clears it, so no second
  // cycle begins in between. A Normal cycle lasts 0.3 + 0.3 to 0.7 + 0.8, that is 0.6 to 1.5
  // seconds.
  startRoutine(crazy ? FinishPunchCrazyMode() : FinishPunch());
}

Routine RedButton::hold(float shortest) {
  co_await startRoutine(CoroutineUtil::WaitForRealSeconds(engine().random().range(shortest, kHoldMax)));
  if (canPunch && rigged()) release(/*legFirst=*/true);
  buttonPressed = false;
}

}  // namespace ka
