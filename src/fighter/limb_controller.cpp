#include "fighter/limb_controller.h"

#include <algorithm>

#include "core/game_state.h"
#include "fighter/contact_scoring.h"
#include "platform/engine/world.h"
#include "platform/physics/physics.h"

namespace ka {

using namespace limbs;

// ---- The shared design ----

void LimbJoint::setUp(float speed) {
  hingeJoint2D = gameObject().get<HingeJoint>();
  limits = hingeJoint2D->limits();
  motor = hingeJoint2D->motor();
  returnToGuard(speed);
  // Not armed at start; the cut-off timer started by the return still runs.
  motorUsed = false;
}

void LimbJoint::startTimer() {
  timeDelay = clock().time();
  enableTimer = true;
}

void LimbJoint::returnToGuard(float speed) {
  if (guardDroppedForResult()) return dropGuard();
  startTimer();
  motorUsed = true;
  // Only the speed: the motor turns back only if a punch left it on; otherwise the guard limits
  // alone bring the limb home.
  motor.motorSpeed = table_.returnSign * speed;
  writeMotor();
  limits = table_.guard;
  writeLimits();
}

void LimbJoint::punchHand(float speed, float maxTorque) {
  if (guardDroppedForResult()) return dropGuard();
  startTimer();
  limits = table_.punch;
  writeLimits();
  motorUsed = true;
  hingeJoint2D->setUseMotor(true);
  motor.motorSpeed = table_.punchSign * speed;
  motor.maxMotorTorque = maxTorque;
  writeMotor();
}

void LimbJoint::punchArm(float speed, float maxTorque) {
  if (guardDroppedForResult()) return dropGuard();
  startTimer();
  motorUsed = true;
  motor.motorSpeed = table_.punchSign * speed;
  motor.maxMotorTorque = maxTorque;
  writeMotor();
  hingeJoint2D->setUseMotor(true);
  limits = table_.punch;
  writeLimits();
}

void LimbJoint::dropGuard() {
  limits = table_.drop;
  writeLimits();
  hingeJoint2D->setUseMotor(false);
  motorUsed = false;
}

void LimbJoint::pin(float angle) {
  hingeJoint2D->setUseMotor(false);
  motorUsed = false;
  limits.min = angle;
  limits.max = angle;
  writeLimits();
}

bool LimbJoint::punchUnderWay() const { return state::itIsKick(side_); }

bool LimbJoint::losingTimedMatch() const { return state::kickScore(side_) < state::kickScore(other(side_)); }

bool LimbJoint::guardDroppedForResult() const {
  // The flag stands only until the result is shown; the result screen stands after it.
  // A real match may follow a timed one whose points are still in the game state: only a timed
  // match's result screen counts.
  return losingTimedMatch() &&
         (state::TimerMode::showTimeModeWinner || (state::ads::crazyMode && resultOnScreen(engine())));
}

void LimbJoint::checkJoint() {
  // "At least 0.2 s": a command at game time t and a frame at t + 0.2 must cut the motor, though
  // the clock's sum of frame times may come out a hair short of the difference.
  if (enableTimer && clock().time() - timeDelay >= kCutOff - kClockSlack) {
    hingeJoint2D->setUseMotor(false);
    motorUsed = false;
    enableTimer = false;
  }
  const float angle = hingeJoint2D->jointAngle();
  auto past = [angle](float threshold, bool above) { return above ? angle > threshold : angle < threshold; };
  const bool punching = punchUnderWay();
  if (motorUsed && !punching && past(table_.returnThreshold, table_.returnAbove))
    pin(table_.returnPin);
  else if (motorUsed && punching && past(table_.punchThreshold, table_.punchAbove))
    pin(table_.punchPin);
  if (guardDroppedForResult()) dropGuard();
}

// ---- Hands ----

void HandLimb::onStart() { setUp(handMotorTorque); }

void HandLimb::onStep() { approach_.before(engine(), side(), gameObject().get<RigidBody>(), effectPoint.get()); }

void HandLimb::onFrame() {
  checkJoint();
  // Back within its guard: at or past the guard's edge that faces the punch.
  const JointAngleLimits g = table().guard;
  const float angle = hingeJoint2D->jointAngle();
  if (table().returnAbove ? angle >= std::min(g.min, g.max) : angle <= std::max(g.min, g.max)) drawnBack_ = true;
}

void HandLimb::onContactBegin(GameObject& other) {
  if (punchUnderWay() && (layerBit(other.layer()) & blockedBy)) {
    // Met the other's guard: this punch is spent, as one that scored is.
    drawnBack_ = false;
    return;
  }
  if (other.tag() != opponentHead(side()) || !punchUnderWay() || !drawnBack_ || state::TimerMode::showTimeModeWinner ||
      state::RealModeTextBlue::showRealModeWinner || state::RealModeTextRed::showRealModeWinner ||
      resultOnScreen(engine()) || roundDecided())
    return;
  const float speed = closingSpeed(other);
  if (speed < kLandingSpeed) return;
  scoreHit(engine(), side(), /*fist=*/true, effectPoint, boomEffect);
  drawnBack_ = false;
  knockBack(other, speed);
}

void HandLimb::knockBack(GameObject& head, float speed) {
  GameObject* hit = bodies_.in(engine(), ka::other(side()));
  RigidBody* body = hit ? hit->get<RigidBody>() : nullptr;
  const RigidBody* hand = gameObject().get<RigidBody>();
  if (!body || !hand) return;
  // Away from the puncher, level, at the head, and its opposite at the centre: a turn that tips the
  // body back without carrying it off, so a match does not drift across the arena. The harder and
  // heavier the glove came in, the further it tips.
  const Vec2 push{facing(side()) * kKnockBack * hand->mass() * speed, 0};
  body->addImpulseAt(push, head.transform().position());
  body->addImpulse(-push);
}

void HandLimb::HandPunch() {
  if (!state::ads::crazyMode) countPunch();
  punchHand(handMotorTorque, handMaxTorque);
}

void RedHandLimb::countPunch() {
  bar = engine().find<SidePunchCounter<Side::Red>>();
  if (bar) bar->DecreaseTirednessBar();
}

void BlueHandLimb::onStart() {
  if (!state::ads::crazyMode) bar = engine().find<SidePunchCounter<Side::Blue>>();
  HandLimb::onStart();
}

void BlueHandLimb::countPunch() {
  // Looked up once at the start: valid for the life of this scene.
  if (bar) bar->DecreaseTirednessBar();
}

// ---- The eight classes ----

HandController::HandController() : RedHandLimb(kRedHand, Side::Red) {}
BackHandController::BackHandController() : RedHandLimb(kRedHand, Side::Red) {}
ArmController::ArmController() : ArmLimb(kRedArm, Side::Red) {}
BackArmController::BackArmController() : ArmLimb(kRedArm, Side::Red) {}
RHandController::RHandController() : BlueHandLimb(kBlueHand, Side::Blue) {}
RBackHandController::RBackHandController() : BlueHandLimb(kBlueHand, Side::Blue) {}
RArmController::RArmController() : ArmLimb(kBlueArm, Side::Blue) {}
RBackArmController::RBackArmController() : ArmLimb(kBlueArm, Side::Blue) {}

}  // namespace ka
