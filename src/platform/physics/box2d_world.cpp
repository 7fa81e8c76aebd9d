#include "platform/physics/box2d_world.h"

#include <algorithm>

#include "platform/physics/box2d_bridge.h"

namespace ka {

Box2DWorld::Box2DWorld() : impl_(std::make_unique<Box2DWorldImpl>()) {}
Box2DWorld::~Box2DWorld() = default;

void Box2DWorld::setGravity(Vec2 g) { impl_->world.SetGravity(toB2(g)); }
Vec2 Box2DWorld::gravity() const { return fromB2(impl_->world.GetGravity()); }

void Box2DWorld::setLayersCollide(int a, int b, bool on) {
  KA_ASSERT(a >= 0 && a <= 31 && b >= 0 && b <= 31);
  if (a < 0 || a > 31 || b < 0 || b > 31) return;
  auto set = [&](int x, int y) {
    if (on)
      impl_->collide[size_t(x)] |= layerBit(y);
    else
      impl_->collide[size_t(x)] &= ~layerBit(y);
  };
  const bool was = layersCollide(a, b);
  set(a, b);
  set(b, a);
  if (was != on) impl_->refilter(layerBit(a) | layerBit(b));
}

bool Box2DWorld::layersCollide(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return (impl_->collide[size_t(a)] & layerBit(b)) != 0;
}

void Box2DWorld::resetLayers() { impl_->resetLayers(); }

bool Box2DWorld::overlapCircle(Vec2 center, float radius, LayerMask mask) const {
  if (radius <= 0) return false;
  struct Query : b2QueryCallback {
    b2CircleShape circle;
    b2Transform xf;
    LayerMask mask = 0;
    bool hit = false;
    bool ReportFixture(b2Fixture* f) override {
      const Collider* c = colliderOf(f);
      if (!c || !(mask & layerBit(c->gameObject().layer())) || !c->gameObject().live()) return true;
      for (int child = 0; child < f->GetShape()->GetChildCount(); ++child)
        if (b2TestOverlap(&circle, 0, f->GetShape(), child, xf, f->GetBody()->GetTransform())) {
          hit = true;
          return false;
        }
      return true;
    }
  } q;
  q.circle.m_radius = radius;
  q.xf.Set(toB2(center), 0);
  q.mask = mask;
  b2AABB box;
  box.lowerBound = toB2(center - Vec2{radius, radius});
  box.upperBound = toB2(center + Vec2{radius, radius});
  impl_->world.QueryAABB(&q, box);
  return q.hit;
}

void Box2DWorld::step(float seconds) {
  for (b2Joint* j = impl_->world.GetJointList(); j; j = j->GetNext())
    if (HingeJoint* h = hingeOf(j)) h->beforeStep(seconds);
  impl_->world.Step(seconds, 8, 3);
  solverMs_ += impl_->world.GetProfile().step;
}

void Box2DWorld::takeContacts(std::vector<ContactBegin>& out) {
  out.clear();
  out.swap(impl_->contacts);
}

void Box2DWorld::followBodies() {
  // Box2D lists its bodies newest first, which for a rig built top down is children first.
  std::vector<Box2DWorldImpl::Moving>& moving = impl_->moving;
  moving.clear();
  for (b2Body* b = impl_->world.GetBodyList(); b; b = b->GetNext())
    if (b->GetType() != b2_staticBody && b->IsEnabled())
      if (RigidBody* rb = rigidBodyOf(b)) {
        int depth = 0;
        for (const GameObject* o = rb->gameObject().parent(); o; o = o->parent()) ++depth;
        moving.push_back({depth, rb->creationSeq(), rb});
      }
  using Moving = Box2DWorldImpl::Moving;
  std::sort(moving.begin(), moving.end(),
            [](const Moving& x, const Moving& y) { return x.depth != y.depth ? x.depth < y.depth : x.seq < y.seq; });
  for (const Moving& m : moving) {
    GameObject& o = m.body->gameObject();
    if (o.live()) o.transform().setPoseFromPhysics(m.body->position(), m.body->rotation());
  }
}

}  // namespace ka
