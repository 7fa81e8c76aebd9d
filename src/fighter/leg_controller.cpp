#include "fighter/leg_controller.h"

#include "achievements/ads.h"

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

void LegJoint::LegPunch() {
  if (engine().random().range(0, 2) == 1) PunchType2();
  else PunchType1();
}

void LegJoint::write(JointAngleLimits l) {
  limits.min = l.min;
  limits.max = l.max;
  hingeJoint2D->setLimits(limits);
}

LegController::LegController() : LegJoint(kRedLeg) {}
RLegController::RLegController() : LegJoint(kBlueLeg) {}

}  // namespace ka
