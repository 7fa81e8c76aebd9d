#include "fighter/leg_controller.h"

#include "achievements/ads.h"
#include "fighter/limb_controller.h"
#include "match/hud_controller.h"
#include "match/timer_mode.h"

namespace ka {

namespace {
constexpr LegTable kRedLeg{{-15, -10}, {-120, -125}, {-70, -75}};
constexpr LegTable kBlueLeg{{10, 15}, {120, 125}, {70, 75}};
}  // namespace

void LegJoint::onStart() {
  hingeJoint2D = gameObject().get<HingeJoint>();
  adsPrivate = Ref<ads>(engine().find<ads>());
  limits = hingeJoint2D->limits();
  SetStartOptions();
}

void LegJoint::onContactBegin(GameObject& other) {
  const Side side = red_ ? Side::Red : Side::Blue;
  if (other.tag() != opponentHead(side) || !punchUnderWay(side) || TimerMode::showTimeModeWinner || !ads::kickBoxing ||
      resultOnScreen(engine()))
    return;
  if (ads* book = adsPrivate.get()) {
    // The red kick earns the first punch in any game; the blue one counts the player's punches.
    if (red_) book->AchFirstPunch();
    else if (HUDController::SetComputerAi) book->OneMorePunch();
  }
  scoreHit(engine(), side, /*fist=*/false, effectPoint, boomEffect, realMode);
}

void LegJoint::LegPunch() {
  if (engine().random().range(0, 2) == 1) PunchType2();
  else PunchType1();
}

void LegJoint::write(JointAngleLimits l) {
  limits.min = l.min;
  limits.max = l.max;
  hingeJoint2D->setLimits(limits);
}

LegController::LegController() : LegJoint(kRedLeg, true) {}
RLegController::RLegController() : LegJoint(kBlueLeg, false) {}

}  // namespace ka
