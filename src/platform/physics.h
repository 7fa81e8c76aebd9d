#pragma once
// The physics bridge over Box2D. Only physics.cpp includes Box2D.
//
// Units: lengths in world units, angles in degrees (counter-clockwise), angular speeds in degrees
// per second, torques and impulses in Box2D's units. Rotations are never wrapped.
//
// Which physics layers touch is a table of the scene (PhysicsWorld::setLayersCollide), so a
// fighter's own parts can pass through each other while both fighters hit the floor and each other.
// Contacts are collected during the step and handed to the behaviours of both objects after it;
// nothing changes the world inside Box2D's callbacks.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/object.h"

class b2Body;
class b2Fixture;
class b2RevoluteJoint;

namespace ka {

class PhysicsWorldImpl;

/// Bit n set: layer n.
using LayerMask = uint32_t;
constexpr LayerMask layerBit(int layer) { return LayerMask(1) << layer; }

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

 private:
  friend class PhysicsWorld;
  friend class Collider;
  friend class HingeJoint;
  void applyCenterOfMass();
  void adoptColliders(GameObject& o);
  BodyDef def_;
  b2Body* body_ = nullptr;
  bool hasCenter_ = false;
  Vec2 center_{};
};

struct ColliderDef {
  enum class Kind { Circle, Box, Polygon };
  Kind kind = Kind::Box;
  Vec2 offset{};             ///< centre of the circle or box, in the object's local units
  float radius = 0.5f;       ///< circle
  Vec2 size{1, 1};           ///< box: full width and height
  float angle = 0;           ///< box: degrees
  std::vector<Vec2> points;  ///< polygon: convex, 3 to 8 points, either winding
  float density = 1;
  float friction = 0.4f;
  float restitution = 0;
  bool sensor = false;

  static ColliderDef circle(float r, Vec2 at = {}) { ColliderDef d; d.kind = Kind::Circle; d.radius = r; d.offset = at; return d; }
  static ColliderDef box(Vec2 size, Vec2 at = {}, float angle = 0) { ColliderDef d; d.kind = Kind::Box; d.size = size; d.offset = at; d.angle = angle; return d; }
  static ColliderDef polygon(std::vector<Vec2> pts) { ColliderDef d; d.kind = Kind::Polygon; d.points = std::move(pts); return d; }
};

/// A shape on the object's physics layer, attached to the rigid body on the object or the nearest
/// one above it; without any it is a static shape at the object's place, until such a body is
/// added. The object's scale at creation scales the shape.
class Collider : public Component {
 public:
  explicit Collider(ColliderDef def) : def_(std::move(def)) {}
  ~Collider() override;
  const ColliderDef& def() const { return def_; }
  RigidBody* body() const { return body_.get(); }

 protected:
  void onAttach() override;
  void onActiveChanged(bool active) override;
  void onTransformSet() override;
  void onLayerChanged() override;
  void onDetach() override;

 private:
  friend class PhysicsWorldImpl;
  friend class RigidBody;
  void makeFixture();
  void dropFixture();
  void moveTo(RigidBody& body);
  void forgetFixture() { fixture_ = nullptr; }
  ColliderDef def_;
  Ref<RigidBody> body_;
  b2Body* ownBody_ = nullptr;  // static body when there is no rigid body above
  b2Fixture* fixture_ = nullptr;
};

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
  RigidBody* connectedBody() const { return connected_.get(); }

 protected:
  void onAttach() override;
  void onDetach() override;

 private:
  friend class PhysicsWorldImpl;
  friend class PhysicsWorld;
  void push();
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

/// One contact that began during a step.
struct ContactBegin {
  Ref<GameObject> a, b;
};

class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void setGravity(Vec2 g);
  Vec2 gravity() const;
  /// Whether objects on these two layers collide. Every pair collides until told otherwise.
  /// A change reaches shapes already touching at the next step.
  void setLayersCollide(int a, int b, bool collide);
  bool layersCollide(int a, int b) const;
  /// Resets the layer table to "everything collides" (a new scene starts from it).
  void resetLayers();

  /// True when any collider on the mask's layers overlaps the circle (an exact shape test).
  bool overlapCircle(Vec2 center, float radius, LayerMask mask) const;

  /// One fixed step: 8 velocity and 3 position iterations. Contacts that began are kept for
  /// takeContacts().
  void step(float seconds);
  /// Milliseconds spent inside Box2D's steps so far, by its own clock: what the physics alone
  /// costs of the same world the game runs, for benchmarks.
  double solverMilliseconds() const { return solverMs_; }
  /// The contacts that began in the last step, into `out` (emptied first), whose room is handed
  /// back for the next step's contacts.
  void takeContacts(std::vector<ContactBegin>& out);
  /// Bodies whose objects must follow them, parents before children: a child object's pose is
  /// worked out against its parent's, so the parent must have followed its own body first.
  void forEachMovingBody(const std::function<void(RigidBody&)>& fn) const;

  PhysicsWorldImpl& impl() { return *impl_; }

 private:
  std::unique_ptr<PhysicsWorldImpl> impl_;
  double solverMs_ = 0;
};

}  // namespace ka
