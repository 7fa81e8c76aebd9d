#pragma once
// The world's physics as the frame and the game ask it: gravity, which layers touch, one step
// and the contacts it began, objects brought to their bodies. The bridge over Box2D
// (platform/physics/) implements it; the engine owns one for each world.

#include <cstdint>
#include <vector>

#include "platform/engine/object.h"

namespace ka {

/// Bit n set: layer n.
using LayerMask = uint32_t;
constexpr LayerMask layerBit(int layer) { return LayerMask(1) << layer; }

/// One contact that began during a step.
struct ContactBegin {
  Ref<GameObject> a, b;
};

class PhysicsWorld {
 public:
  PhysicsWorld() = default;
  virtual ~PhysicsWorld() = default;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  virtual void setGravity(Vec2 g) = 0;
  virtual Vec2 gravity() const = 0;
  /// Whether objects on these two layers collide. Every pair collides until told otherwise.
  /// A change reaches shapes already touching at the next step.
  virtual void setLayersCollide(int a, int b, bool collide) = 0;
  virtual bool layersCollide(int a, int b) const = 0;
  /// Resets the layer table to "everything collides" (a new scene starts from it).
  virtual void resetLayers() = 0;

  /// True when any collider on the mask's layers overlaps the circle (an exact shape test).
  virtual bool overlapCircle(Vec2 center, float radius, LayerMask mask) const = 0;

  /// One fixed step. Contacts that began are kept for takeContacts().
  virtual void step(float seconds) = 0;
  /// Milliseconds spent inside the solver's steps so far, by its own clock: what the physics
  /// alone costs of the same world the game runs, for benchmarks.
  virtual double solverMilliseconds() const = 0;
  /// The contacts that began in the last step, into `out` (emptied first), whose room is handed
  /// back for the next step's contacts.
  virtual void takeContacts(std::vector<ContactBegin>& out) = 0;
  /// Every live object on a moving body goes to its body's pose, parents before children: a
  /// child object's pose is worked out against its parent's, so the parent follows first.
  virtual void followBodies() = 0;
};

}  // namespace ka
