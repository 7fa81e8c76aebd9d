#pragma once
// The limb controllers: eight behaviours, four per fighter, that turn punch, return and drop
// commands into motor and angle-limit settings on their limb's hinge joint. They share one design
// and differ only in their numbers and in which fighter's flags they read.
//
// A controller never places its limb: it writes its own working copies of the joint's motor and
// limits, whole, and lets the physics swing the limb. Limit pairs are written exactly as listed,
// min first, also where min is the larger number.

#include "core/fighter_tags.h"
#include "core/game_state.h"
#include "fighter/contact_scoring.h"
#include "fighter/limb_tables.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/template.h"
#include "platform/physics/physics.h"

namespace ka {

/// Told of every punch a hand throws outside crazy mode. The stamina bar of the hand's side
/// implements it, so the hands count tiredness without knowing the bars that return them to guard.
class PunchCounter {
 public:
  virtual void DecreaseTirednessBar() = 0;

 protected:
  ~PunchCounter() = default;
};
/// The counter of one side, the type the hands look up.
template <Side S>
class SidePunchCounter : public PunchCounter {};

/// What every limb controller does with its joint. Not a behaviour of the scene by itself.
class LimbJoint : public Behaviour {
 public:
  HingeJoint* hingeJoint2D = nullptr;
  /// Working copies of the joint's motor and limits.
  JointMotor motor;
  JointAngleLimits limits;
  /// The end-of-movement checks are armed.
  bool motorUsed = false;
  /// Game time at which the last punch or return began. Kept at the clock's own precision: as a
  /// float it would round 0.2 s after a command at, say, 0.5 s down to a hair less than 0.2.
  double timeDelay = 0;
  /// The motor cut-off timer is running.
  bool enableTimer = false;

  /// Seconds of game time after a command at which the motor is switched off.
  static constexpr double kCutOff = 0.2;
  /// How far the game clock's sums of frame times may fall short of the time they add up to.
  static constexpr double kClockSlack = 1e-9;

 protected:
  LimbJoint(const LimbTable& table, Side side) : table_(table), side_(side) {}

  /// Set-up before the first frame: the joint, its settings, guard, and the checks disarmed.
  void setUp(float speed);
  /// Return to guard with the class's return speed.
  void returnToGuard(float speed);
  void punchHand(float speed, float maxTorque);
  void punchArm(float speed, float maxTorque);
  void dropGuard();
  /// The per-frame checks: cut-off timer, return lock, punch lock, the loser's dropped guard.
  void checkJoint();

  const LimbTable& table() const { return table_; }
  Side side() const { return side_; }
  bool punchUnderWay() const;

 private:
  void writeLimits() { hingeJoint2D->setLimits(limits); }
  void writeMotor() { hingeJoint2D->setMotor(motor); }
  void startTimer();
  void pin(float angle);
  bool losingTimedMatch() const;
  /// The loser of a timed match lets its fists hang from the whistle for as long as the result
  /// is on screen, whatever its control still commands.
  bool guardDroppedForResult() const;

  const LimbTable& table_;
  Side side_;
};

/// A hand: the forearm that carries the fist, and its contact rule.
class HandLimb : public LimbJoint {
 public:
  /// Where a hit effect is spawned, and the effect.
  Ref<Transform> effectPoint;
  Template boomEffect;
  /// Motor speed of punch and return, in degrees per second.
  float handMotorTorque = 0;
  /// Maximum motor torque of a punch.
  float handMaxTorque = 0;
  /// The other fighter's guard: a punch that meets it is spent until drawn back.
  LayerMask blockedBy = 0;
  /// A touch lands only when the glove came at the head at least this fast (units a second).
  static constexpr float kLandingSpeed = Approach::kLandingSpeed;
  /// A landed punch tips the other body back, turning it by a push at its head of this much per
  /// unit of the hand's mass and of closing speed: a fifth to a third of landed punches tip it past
  /// 45 degrees, and it rocks back up within half a second or so.
  static constexpr float kKnockBack = 15.0f;

  void onStart() override;
  void onFrame() override;
  /// The contact rule: a fist on the other head during a punch is a hit, once per punch.
  void onContactBegin(GameObject& other) override;

  void HandPunch();
  void SetStartOptions() { returnToGuard(handMotorTorque); }
  void HandsDown() { dropGuard(); }
  /// The fist has been drawn back into its guard since it last scored, or has not scored yet. A fist that scored scores
  /// again only once drawn back: letting go and pressing again in one frame leaves it where it was, and is not a new
  /// punch.
  bool drawnBack() const { return drawnBack_; }
  /// How fast the glove closed on a head, along the line between them, before the step in which
  /// they touched.
  float closingSpeed(GameObject& head) const { return approach_.closingSpeed(head, effectPoint.get()); }
  void onStep() override;

 protected:
  using LimbJoint::LimbJoint;
  /// Counts the punch on the fighter's stamina bar.
  virtual void countPunch() = 0;

 private:
  void knockBack(GameObject& head, float speed);
  FighterLookup bodies_{bodyTag};
  bool drawnBack_ = true;
  Approach approach_;
};

/// An arm: the upper arm between the body and the hand.
class ArmLimb : public LimbJoint {
 public:
  float armMotorTorque = 0;
  /// Maximum motor torque of a punch (the arm's own value).
  float handMaxTorque = 0;

  void onStart() override { setUp(armMotorTorque); }
  void onFrame() override { checkJoint(); }

  void ArmPunch() { punchArm(armMotorTorque, handMaxTorque); }
  void SetStartOptions() { returnToGuard(armMotorTorque); }
  void ArmsDown() { dropGuard(); }

 protected:
  using LimbJoint::LimbJoint;
};

// ---- The red fighter ----

/// Red hands look the stamina bar up at every punch.
class RedHandLimb : public HandLimb {
 public:
  PunchCounter* bar = nullptr;

 protected:
  using HandLimb::HandLimb;
  void countPunch() override;
};

class HandController final : public RedHandLimb {
 public:
  HandController();
};
class BackHandController final : public RedHandLimb {
 public:
  BackHandController();
};
class ArmController final : public ArmLimb {
 public:
  ArmController();
};
class BackArmController final : public ArmLimb {
 public:
  BackArmController();
};

// ---- The blue fighter ----

/// Blue hands look the stamina bar up once.
class BlueHandLimb : public HandLimb {
 public:
  PunchCounter* bar = nullptr;
  void onStart() override;

 protected:
  using HandLimb::HandLimb;
  void countPunch() override;
};

class RHandController final : public BlueHandLimb {
 public:
  RHandController();
};
class RBackHandController final : public BlueHandLimb {
 public:
  RBackHandController();
};
class RArmController final : public ArmLimb {
 public:
  RArmController();
};
class RBackArmController final : public ArmLimb {
 public:
  RBackArmController();
};

}  // namespace ka
