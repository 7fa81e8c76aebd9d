#pragma once
// A shape on an object's physics layer, on the rigid body on it or above it.

#include <vector>

#include "platform/engine/object.h"
#include "platform/physics/rigid_body.h"

class b2Body;
class b2Fixture;

namespace ka {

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

  static ColliderDef circle(float r, Vec2 at = {}) {
    ColliderDef d;
    d.kind = Kind::Circle;
    d.radius = r;
    d.offset = at;
    return d;
  }
  static ColliderDef box(Vec2 size, Vec2 at = {}, float angle = 0) {
    ColliderDef d;
    d.kind = Kind::Box;
    d.size = size;
    d.offset = at;
    d.angle = angle;
    return d;
  }
  static ColliderDef polygon(std::vector<Vec2> pts) {
    ColliderDef d;
    d.kind = Kind::Polygon;
    d.points = std::move(pts);
    return d;
  }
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
  int attachRank() const final { return 1; }

 private:
  friend class Box2DWorldImpl;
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

}  // namespace ka
