#pragma once
// What the bridge's own files share of Box2D: the conversions, the components found from Box2D's
// objects, and Box2D's world with the layer table, the contact buffer and the destruction
// bookkeeping. For platform/physics/ alone: nothing outside the bridge includes Box2D.

#include <box2d/box2d.h>

#include <array>
#include <vector>

#include "platform/engine/world.h"
#include "platform/physics/box2d_world.h"
#include "platform/physics/collider.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/rigid_body.h"

namespace ka {

inline b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 fromB2(b2Vec2 v) { return {v.x, v.y}; }

inline Collider* colliderOf(b2Fixture* f) { return reinterpret_cast<Collider*>(f->GetUserData().pointer); }
inline RigidBody* rigidBodyOf(b2Body* b) { return reinterpret_cast<RigidBody*>(b->GetUserData().pointer); }
inline HingeJoint* hingeOf(b2Joint* j) { return reinterpret_cast<HingeJoint*>(j->GetUserData().pointer); }

/// Box2D's world with our layer table, contact buffer and destruction bookkeeping.
class Box2DWorldImpl : public b2ContactFilter, public b2ContactListener, public b2DestructionListener {
 public:
  Box2DWorldImpl() : world({0, -10}) {
    world.SetContactFilter(this);
    world.SetContactListener(this);
    world.SetDestructionListener(this);
    resetLayers();
  }

  void resetLayers() {
    collide.fill(~LayerMask(0));
    refilter(~LayerMask(0));
  }

  // Box2D asks the filter only when two shapes first meet; shapes already touching (or with
  // overlapping bounds) keep their contact until told to ask again.
  void refilter(LayerMask layers) {
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext())
      for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
        if (const Collider* c = colliderOf(f); c && (layers & layerBit(c->gameObject().layer()))) f->Refilter();
  }

  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    const Collider* ca = colliderOf(a);
    const Collider* cb = colliderOf(b);
    if (ca && cb) {
      const int la = ca->gameObject().layer(), lb = cb->gameObject().layer();
      if (!(collide[size_t(la)] & layerBit(lb))) return false;
    }
    return b2ContactFilter::ShouldCollide(a, b);
  }

  // Collected here, delivered by the engine after the step: nothing may change the world now.
  void BeginContact(b2Contact* contact) override {
    const Collider* ca = colliderOf(contact->GetFixtureA());
    const Collider* cb = colliderOf(contact->GetFixtureB());
    if (!ca || !cb) return;
    contacts.push_back({Ref<GameObject>(&ca->gameObject()), Ref<GameObject>(&cb->gameObject())});
  }

  void SayGoodbye(b2Joint* joint) override {
    if (HingeJoint* h = hingeOf(joint)) h->forgetJoint();
  }
  void SayGoodbye(b2Fixture* fixture) override {
    if (Collider* c = colliderOf(fixture)) c->forgetFixture();
  }

  b2World world;
  std::array<LayerMask, 32> collide{};
  std::vector<ContactBegin> contacts;
  /// followBodies()'s list, kept so that a step allocates nothing for it.
  struct Moving {
    int depth;
    uint64_t seq;
    RigidBody* body;
  };
  std::vector<Moving> moving;
};

// Every world's physics is the bridge's: the engine makes it so.
inline b2World& worldOf(World& e) { return static_cast<Box2DWorld&>(e.physics()).impl().world; }

}  // namespace ka
