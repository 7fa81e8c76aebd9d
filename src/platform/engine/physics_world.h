#pragma once
// The world the bodies step in: gravity, which layers touch, the step and the contacts it began.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/object.h"
#include "platform/engine/rigid_body.h"

namespace ka {

class PhysicsWorldImpl;

/// Bit n set: layer n.
using LayerMask = uint32_t;
constexpr LayerMask layerBit(int layer) { return LayerMask(1) << layer; }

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
