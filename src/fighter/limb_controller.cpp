#include "fighter/limb_controller.h"

#include "achievements/ads.h"
#include "control/blue_button.h"
#include "control/red_button.h"
#include "control/tiredness_bar.h"
#include "match/real_mode.h"
#include "match/timer_mode.h"
#include "match/hud_controller.h"
#include "presentation/destroy_boom.h"

namespace ka {

namespace {

// Return speed sign, guard, return lock (threshold, above?, pin), punch speed sign, punch limits,
// punch lock (threshold, above?, pin), drop limits.
constexpr LimbTable kRedHand{-1, {-120, -130}, -130, false, -130, +1, {-25, -20}, -30, true, -25, {-130, 0}};
constexpr LimbTable kRedArm{+1, {80, 85}, 85, true, 85, -1, {0, 5}, 5, false, 5, {0, 85}};
constexpr LimbTable kBlueHand{+1, {130, 120}, 130, true, 130, -1, {20, 25}, 30, false, 25, {0, 130}};
constexpr LimbTable kBlueArm{-1, {-85, -90}, -85, false, -85, +1, {0, -5}, -5, true, -5, {0, -90}};
// The blue back arm guards a little wider than the front one; both pin at -85 on return.
constexpr LimbTable kBlueBackArm{-1, {-80, -85}, -85, false, -85, +1, {0, -5}, -5, true, -5, {0, -90}};

}  // namespace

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

bool LimbJoint::punchUnderWay() const { return ka::punchUnderWay(side_); }

bool punchUnderWay(Side side) { return side == Side::Red ? RedButton::itIsKick : BlueButton::itIsKick; }

const char* opponentHead(Side side) { return side == Side::Red ? "RightBoxerHead" : "LeftBoxerHead"; }

bool resultOnScreen(const Engine& e) {
  const HUDController* h = e.find<HUDController>();
  if (!h) return false;
  for (const Ref<GameObject>* screen : {&h->TimeModeWhoIsWin, &h->TimeModeWhoIsWinBlue, &h->TimeModeWhoIsWinEqual})
    if (const GameObject* s = screen->get(); s && s->live()) return true;
  return false;
}

void scoreHit(Engine& e, Side side, bool fist, const Ref<Transform>& effectPoint, const Template& boomEffect,
              Ref<RealMode>& realMode) {
  DestroyBoom::enableEffect = true;
  if (Transform* at = effectPoint.get(); at && boomEffect) e.spawn(boomEffect, at->position3(), at->rotation());
  if (ads::crazyMode) {
    if (side == Side::Red) {
      RedKickScore::AddPoints(1);
    } else {
      ++ads::PunchesPerGame;
      BlueKickScore::AddPoints(1);
      if (ads* book = e.find<ads>()) {
        const int n = ads::PunchesPerGame;
        if (n >= 20) book->AchCheaterSpeed();
        else if (n >= 15) book->AchLightSpeed();
        else if (n >= 10) book->AchRabbitSpeed();
        else if (n >= 5) book->AchSuperFast();
      }
    }
  } else if (fist) {
    realMode = Ref<RealMode>(e.find<RealMode>());
    if (RealMode* rm = realMode.get()) {
      if (side == Side::Red) rm->PunchRight();
      else rm->PunchLeft();
    }
  }
  (side == Side::Red ? RedButton::itIsKick : BlueButton::itIsKick) = false;
}

bool LimbJoint::losingTimedMatch() const {
  return side_ == Side::Red ? RedKickScore::score < BlueKickScore::score : BlueKickScore::score < RedKickScore::score;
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
  // The loser of a timed match lets its fists hang while the result is shown.
  if (TimerMode::showTimeModeWinner && losingTimedMatch()) dropGuard();
}

// ---- Hands ----

void HandLimb::onStart() { setUp(handMotorTorque); }

void HandLimb::onContactBegin(GameObject& other) {
  if (other.tag() != opponentHead(side()) || !punchUnderWay() || TimerMode::showTimeModeWinner ||
      RealModeTextBlue::showRealModeWinner || RealModeTextRed::showRealModeWinner || resultOnScreen(engine()))
    return;
  countHit();
  scoreHit(engine(), side(), /*fist=*/true, effectPoint, boomEffect, realMode);
}

void BlueHandLimb::countHit() {
  if (HUDController::SetComputerAi)
    if (ads* book = adsPrivate.get()) book->OneMorePunch();
}

void HandLimb::HandPunch() {
  if (!ads::crazyMode) countPunch();
  punchHand(handMotorTorque, handMaxTorque);
}

void RedHandLimb::countPunch() {
  bar = engine().find<TirednessBarLeft>();
  if (bar) bar->DecreaseTirednessBar();
}

void BlueHandLimb::onStart() {
  adsPrivate = Ref<ads>(engine().find<ads>());
  if (!ads::crazyMode) bar = engine().find<TirednessBarRight>();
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
RBackArmController::RBackArmController() : ArmLimb(kBlueBackArm, Side::Blue) {}

}  // namespace ka
