#pragma once
// A hinge between two rigid bodies, with its motor, its limits and the servo that holds them.

#include <optional>

#include "platform/engine/object.h"
#include "platform/physics/rigid_body.h"

class b2RevoluteJoint;

namespace ka {

/// Motor settings: speed in degrees per second, maximum torque.
struct JointMotor {
  float motorSpeed = 0;
  float maxMotorTorque = 0;
  bool operator==(const JointMotor&) const = default;
};

/// Angle limits in degrees, kept as written: min may be above max.
struct JointAngleLimits {
  float min = 0;
  float max = 0;
  bool operator==(const JointAngleLimits&) const = default;
};

struct HingeDef {
  /// The pivot, in this object's local coordinates.
  Vec2 anchor{};
  JointMotor motor{};
  bool useMotor = false;
  JointAngleLimits limits{};
  bool useLimits = true;
  /// The connected body's rotation minus this body's rotation at which the joint reads 0. Unset:
  /// the pose at creation. A rig built in its guard pose sets 0 here, so its joints read the guard
  /// angles from the first frame instead of 0.
  std::optional<float> referenceAngle{};
  /// How hard the limits hold while the motor is off, as the torque of a servo that brakes an angle
  /// about to leave the limits and drives one outside them back to the nearest limit. Box2D alone
  /// settles a limb just outside newly written limits, at its angular slop, and lets a swinging
  /// limb overshoot. The servo, like Box2D's own limits, turns the limb about its own centre of mass:
  /// use it on limbs balanced on their pivot (a counterweight opposite the fist or foot); a limb
  /// whose mass sits far from its pivot answers angular constraints badly either way. 0 leaves the
  /// limits to Box2D alone.
  float limitTorque = 0;
  /// Top speed of that servo, in degrees per second.
  float limitSpeed = 720;
  /// Degrees per second at which newly written limits close in on a limb that is outside them; 0
  /// applies them at once. Box2D moves a limb inside new limits within one step whatever their
  /// distance, so a limb let go from far out is back the next step; closing limits bring it back
  /// at this pace, and limits that open up (or a limb already inside) apply at once.
  float limitClosing = 0;
};

/// A hinge from the rigid body on this object to a connected body.
///
/// The joint angle is the connected body's rotation minus this body's rotation minus the reference
/// angle (by default their difference when the joint was made, so it reads 0 in the pose the rig was
/// built in). A positive motor speed drives the angle up: this body turns clockwise relative to the
/// connected one. A limb hinged to a body therefore reads positive when it has turned clockwise.
///
/// Limits are kept exactly as written, min above max included (that is what readers get back);
/// Box2D, which aborts on such a pair, is handed the ordered pair.
class HingeJoint : public Component {
 public:
  HingeJoint(RigidBody& connected, HingeDef def) : connected_(&connected), def_(def) {}
  ~HingeJoint() override;

  JointMotor motor() const { return def_.motor; }
  void setMotor(JointMotor m);
  bool useMotor() const { return def_.useMotor; }
  void setUseMotor(bool on);
  JointAngleLimits limits() const { return def_.limits; }
  void setLimits(JointAngleLimits l);
  bool useLimits() const { return def_.useLimits; }
  void setUseLimits(bool on);
  /// Current angle in degrees (see the class comment for the sign).
  float jointAngle() const;
  /// Degrees per second.
  float jointSpeed() const;
  float referenceAngle() const { return reference_; }

 protected:
  void onAttach() override;
  void onDetach() override;
  int attachRank() const final { return 2; }

 private:
  friend class Box2DWorldImpl;
  friend class Box2DWorld;
  void push();
  /// Sets one of the definition's values; a change reaches Box2D's joint at once.
  template <class T>
  void change(T& field, T value) {
    if (value == field) return;
    field = value;
    push();
  }
  /// Before each step: the limit servo, while the motor is off.
  void beforeStep(float seconds);
  void forgetJoint() { joint_ = nullptr; }
  /// The limits Box2D holds now, in degrees, ordered: the written ones, or wider while they close in.
  void applyLimits();
  Ref<RigidBody> connected_;
  HingeDef def_;
  float reference_ = 0;
  float heldLo_ = 0, heldHi_ = 0;
  b2RevoluteJoint* joint_ = nullptr;
};

}  // namespace ka
