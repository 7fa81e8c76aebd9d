#include "fighter/leg_controller.h"

#include "core/game_state.h"
#include "fighter/contact_scoring.h"
#include "platform/engine/shape.h"
#include "platform/engine/world.h"
#include "platform/physics/physics.h"

namespace ka {

void LegJoint::onStart() {
  hingeJoint2D = gameObject().get<HingeJoint>();
  limits = hingeJoint2D->limits();
  // What a wide kick leaves and comes back to.
  footLayer_ = gameObject().layer();
  if (const Shape* art = gameObject().get<Shape>()) standOrder_ = art->sortOrder();
  if (const Collider* boot = gameObject().get<Collider>()) footRadius_ = boot->def().radius;
  SetStartOptions();
}

void LegJoint::onContactBegin(GameObject& other) {
  const Side side = side_;
  if (other.tag() != opponentHead(side) || !punchUnderWay(side) || state::TimerMode::showTimeModeWinner ||
      !state::ads::kickBoxing || resultOnScreen(engine()) || closingSpeed(other) < Approach::kLandingSpeed)
    return;
  scoreHit(engine(), side, /*fist=*/false, effectPoint, boomEffect);
}

void LegJoint::onStep() {
  // Only a kick scores, and only in kick mode.
  if (state::ads::kickBoxing) approach_.before(engine(), side_, gameObject().get<RigidBody>(), effectPoint.get());
  landKick();
}

void LegJoint::landKick() {
  if (gameObject().layer() == footLayer_ || limits == table_.wide) return;
  // Not while the leg lies across the other body: a foot inside it, or beyond it with the shin
  // through it, would catch on it on its way back.
  const Transform* foot = effectPoint.get();
  if (!foot) return;
  const Vec2 hip = gameObject().transform().position(), toe = foot->position();
  for (float along : {1.0f, 2 / 3.0f, 1 / 3.0f})
    if (engine().physics().overlapCircle(hip + (toe - hip) * along, footRadius_, passes)) return;
  gameObject().setLayer(footLayer_);
}

void LegJoint::LegPunch() {
  if (engine().random().range(0, 2) == 1)
    PunchType2();
  else
    PunchType1();
}

void LegJoint::write(JointAngleLimits l) {
  const int order = l == table_.wide && wideKickOrder >= 0 ? wideKickOrder : standOrder_;
  if (Shape* art = gameObject().get<Shape>()) art->setSortOrder(order);
  limits.min = l.min;
  limits.max = l.max;
  hingeJoint2D->setLimits(limits);
}

LegController::LegController() : LegJoint(limbs::kRedLeg, Side::Red) {}
RLegController::RLegController() : LegJoint(limbs::kBlueLeg, Side::Blue) {}

}  // namespace ka
