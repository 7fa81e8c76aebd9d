#include "platform/physics/collider.h"

#include <algorithm>

#include "platform/physics/box2d_bridge.h"

namespace ka {

Collider::~Collider() = default;

void Collider::onAttach() {
  RigidBody* rb = gameObject().getInParents<RigidBody>();
  if (rb && !rb->body_) rb = nullptr;  // its object is hidden: the shape stands alone until then
  body_ = Ref<RigidBody>(rb);
  makeFixture();
}

void Collider::makeFixture() {
  if (fixture_) return;
  b2Body* target = nullptr;
  // Points of the shape in the frame of the body it hangs on.
  std::function<Vec2(Vec2)> frame;
  const Transform& t = transform();
  if (RigidBody* rb = body_.get()) {
    target = rb->body_;
    const Vec2 origin = rb->transform().position();
    const float rot = rb->transform().rotation();
    frame = [&t, origin, rot](Vec2 p) { return rotate(t.toWorld(p) - origin, -rot); };
  } else {
    if (!ownBody_) {
      b2BodyDef bd;
      bd.type = b2_staticBody;
      bd.position = toB2(t.position());
      bd.angle = t.rotation() * kDegToRad;
      ownBody_ = worldOf(engine()).CreateBody(&bd);
    }
    target = ownBody_;
    const Vec2 origin = t.position();
    const float rot = t.rotation();
    frame = [&t, origin, rot](Vec2 p) { return rotate(t.toWorld(p) - origin, -rot); };
  }

  b2FixtureDef fd;
  fd.density = def_.density;
  fd.friction = def_.friction;
  fd.restitution = def_.restitution;
  fd.isSensor = def_.sensor;
  fd.userData.pointer = reinterpret_cast<uintptr_t>(this);

  b2CircleShape circle;
  b2PolygonShape poly;
  if (def_.kind == ColliderDef::Kind::Circle) {
    const Vec2 s = t.lossyScale();
    circle.m_p = toB2(frame(def_.offset));
    circle.m_radius = def_.radius * std::max(std::abs(s.x), std::abs(s.y));
    fd.shape = &circle;
  } else {
    std::vector<Vec2> pts = def_.points;
    if (def_.kind == ColliderDef::Kind::Box) {
      const Vec2 h = def_.size / 2;
      pts = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
      for (Vec2& p : pts) p = rotate(p, def_.angle) + def_.offset;
    }
    if (pts.size() < 3 || pts.size() > b2_maxPolygonVertices) {
      Log::diag("collider on " + gameObject().name() + " needs 3 to 8 points");
      return;
    }
    std::vector<b2Vec2> b2pts;
    for (Vec2 p : pts) b2pts.push_back(toB2(frame(p)));
    poly.Set(b2pts.data(), int(b2pts.size()));
    fd.shape = &poly;
  }
  fixture_ = target->CreateFixture(&fd);
  if (RigidBody* rb = body_.get()) rb->applyCenterOfMass();
}

void Collider::moveTo(RigidBody& rb) {
  const bool attached = fixture_ || ownBody_ || body_.get();
  if (!attached || body_.get() == &rb) return;  // not attached yet: it finds its body when it is
  dropFixture();
  if (ownBody_) {
    worldOf(engine()).DestroyBody(ownBody_);
    ownBody_ = nullptr;
  }
  body_ = Ref<RigidBody>(&rb);
  if (gameObject().live()) makeFixture();
}

void Collider::dropFixture() {
  if (!fixture_) return;
  b2Body* b = fixture_->GetBody();
  b->DestroyFixture(fixture_);
  fixture_ = nullptr;
  if (RigidBody* rb = body_.get()) rb->applyCenterOfMass();
}

void Collider::onActiveChanged(bool active) {
  // Box2D cannot switch one fixture off, so a hidden collider gives its shape back.
  if (active && !gameObject().destroyed()) {
    if (ownBody_) ownBody_->SetEnabled(true);
    makeFixture();
  } else {
    dropFixture();
    if (ownBody_) ownBody_->SetEnabled(false);
  }
}

void Collider::onTransformSet() {
  if (ownBody_) ownBody_->SetTransform(toB2(transform().position()), transform().rotation() * kDegToRad);
}

// Box2D filters a pair only when the shapes first meet; a shape on its new layer must be asked again.
void Collider::onLayerChanged() {
  if (fixture_) fixture_->Refilter();
}

void Collider::onDetach() {
  if (fixture_ && body_.get()) dropFixture();
  fixture_ = nullptr;
  if (ownBody_) {
    worldOf(engine()).DestroyBody(ownBody_);
    ownBody_ = nullptr;
  }
}

}  // namespace ka
