#include "platform/physics/hinge_joint.h"

#include <algorithm>

#include "platform/physics/box2d_bridge.h"

namespace ka {

HingeJoint::~HingeJoint() = default;

void HingeJoint::onAttach() {
  RigidBody* own = gameObject().get<RigidBody>();
  RigidBody* other = connected_.get();
  if (!own || !own->body_ || !other || !other->body_) {
    Log::diag("hinge on " + gameObject().name() + " needs a rigid body on its object and a connected body");
    return;
  }
  b2RevoluteJointDef jd;
  // Box2D's angle is bodyB - bodyA: with this body as A, ours reads connected - own.
  jd.Initialize(own->body_, other->body_, toB2(transform().toWorld(def_.anchor)));
  if (def_.referenceAngle) jd.referenceAngle = *def_.referenceAngle * kDegToRad;
  jd.collideConnected = false;
  jd.enableMotor = def_.useMotor;
  jd.motorSpeed = def_.motor.motorSpeed * kDegToRad;
  jd.maxMotorTorque = def_.motor.maxMotorTorque;
  jd.enableLimit = def_.useLimits;
  jd.lowerAngle = std::min(def_.limits.min, def_.limits.max) * kDegToRad;
  jd.upperAngle = std::max(def_.limits.min, def_.limits.max) * kDegToRad;
  jd.userData.pointer = reinterpret_cast<uintptr_t>(this);
  joint_ = static_cast<b2RevoluteJoint*>(worldOf(engine()).CreateJoint(&jd));
  reference_ = jd.referenceAngle * kRadToDeg;
  heldLo_ = jd.lowerAngle * kRadToDeg;
  heldHi_ = jd.upperAngle * kRadToDeg;
}

void HingeJoint::onDetach() {
  if (!joint_) return;
  worldOf(engine()).DestroyJoint(joint_);
  joint_ = nullptr;
}

void HingeJoint::push() {
  if (!joint_) return;
  joint_->EnableMotor(def_.useMotor);
  joint_->SetMotorSpeed(def_.motor.motorSpeed * kDegToRad);
  joint_->SetMaxMotorTorque(def_.motor.maxMotorTorque);
  joint_->EnableLimit(def_.useLimits);
  const float lo = std::min(def_.limits.min, def_.limits.max), hi = std::max(def_.limits.min, def_.limits.max);
  if (def_.limitClosing > 0) {
    // Held wide enough for where the limb is now; beforeStep closes them in.
    const float angle = jointAngle();
    heldLo_ = std::min(lo, angle);
    heldHi_ = std::max(hi, angle);
  } else {
    heldLo_ = lo;
    heldHi_ = hi;
  }
  applyLimits();
}

void HingeJoint::applyLimits() {
  // Box2D aborts on lower > upper; it gets the ordered pair, readers get the pair as written.
  joint_->SetLimits(heldLo_ * kDegToRad, heldHi_ * kDegToRad);
}

void HingeJoint::beforeStep(float seconds) {
  if (!joint_) return;
  if (def_.limitClosing > 0 && def_.useLimits) {
    const float lo = std::min(def_.limits.min, def_.limits.max), hi = std::max(def_.limits.min, def_.limits.max);
    const float step = def_.limitClosing * seconds;
    const float newLo = std::min(lo, heldLo_ + step), newHi = std::max(hi, heldHi_ - step);
    if (newLo != heldLo_ || newHi != heldHi_) {
      heldLo_ = newLo;
      heldHi_ = newHi;
      applyLimits();
    }
  }
  if (def_.useMotor || !def_.useLimits || def_.limitTorque <= 0) return;
  const float lo = heldLo_, hi = heldHi_;
  const float angle = jointAngle();
  // Where the limb would be after this step: inside the limits it swings free; about to leave them,
  // or outside already, the servo brakes it onto the nearest limit.
  const float next = angle + jointSpeed() * seconds;
  if (angle >= lo && angle <= hi && next >= lo && next <= hi) {
    joint_->EnableMotor(false);
    return;
  }
  const float target = std::clamp(next, lo, hi);
  const float speed = std::clamp((target - angle) * 0.5f / seconds, -def_.limitSpeed, def_.limitSpeed);
  joint_->EnableMotor(true);
  joint_->SetMotorSpeed(speed * kDegToRad);
  joint_->SetMaxMotorTorque(def_.limitTorque);
}

void HingeJoint::setMotor(JointMotor m) { change(def_.motor, m); }
void HingeJoint::setUseMotor(bool on) { change(def_.useMotor, on); }
void HingeJoint::setLimits(JointAngleLimits l) { change(def_.limits, l); }
void HingeJoint::setUseLimits(bool on) { change(def_.useLimits, on); }

float HingeJoint::jointAngle() const { return joint_ ? joint_->GetJointAngle() * kRadToDeg : 0; }
float HingeJoint::jointSpeed() const { return joint_ ? joint_->GetJointSpeed() * kRadToDeg : 0; }

}  // namespace ka
