#pragma once
// A rigid body on an object, moved by the physics bridge (physics.h says its units).

#include "platform/engine/object.h"

class b2Body;

namespace ka {

enum class BodyType { Static, Kinematic, Dynamic };

struct BodyDef {
  BodyType type = BodyType::Dynamic;
  float linearDamping = 0;
  float angularDamping = 0.05f;
  float gravityScale = 1;
  bool fixedRotation = false;
  /// Continuous collision against other moving bodies (for fast fists).
  bool bullet = false;
};

/// A rigid body on its object. The object's world position and rotation follow the body after
/// every step; setting them from code moves the body there.
class RigidBody : public Component {
 public:
  explicit RigidBody(BodyDef def = {}) : def_(def) {}
  ~RigidBody() override;

  const BodyDef& def() const { return def_; }
  /// Degrees, counter-clockwise, not wrapped.
  float rotation() const;
  Vec2 position() const;
  Vec2 velocity() const;
  /// The velocity of the body's material at a world point: its centre's, plus what its turning
  /// gives that point.
  Vec2 velocityAt(Vec2 worldPoint) const;
  void setVelocity(Vec2 v);
  /// Degrees per second.
  float angularVelocity() const;
  void setAngularVelocity(float degreesPerSecond);
  float mass() const;
  /// Centre of mass in the body's own coordinates. The body's inertia about its centre is kept.
  Vec2 centerOfMass() const;
  void setCenterOfMass(Vec2 local);
  Vec2 worldCenterOfMass() const;
  /// A torque for the coming step (cleared after it).
  void addTorque(float torque);
  /// A force given in the body's own frame, applied at once as an impulse at the centre of mass.
  void addRelativeImpulse(Vec2 localImpulse);
  /// A world-frame impulse at the centre of mass.
  void addImpulse(Vec2 worldImpulse);
  /// A world-frame impulse at a world point: it turns the body as well as moving it.
  void addImpulseAt(Vec2 worldImpulse, Vec2 worldPoint);
  bool awake() const;

  b2Body* box2d() const { return body_; }

 protected:
  void onAttach() override;
  void onActiveChanged(bool active) override;
  void onTransformSet() override;
  void onDetach() override;
  int attachRank() const final { return 0; }

 private:
  friend class Box2DWorld;
  friend class Collider;
  friend class HingeJoint;
  void applyCenterOfMass();
  void adoptColliders(GameObject& o);
  BodyDef def_;
  b2Body* body_ = nullptr;
  bool hasCenter_ = false;
  Vec2 center_{};
};

}  // namespace ka
