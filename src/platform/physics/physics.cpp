#include "platform/physics/physics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <array>

#include "platform/engine/world.h"

namespace ka {

namespace {
b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
Vec2 fromB2(b2Vec2 v) { return {v.x, v.y}; }

Collider* colliderOf(b2Fixture* f) { return reinterpret_cast<Collider*>(f->GetUserData().pointer); }
RigidBody* rigidBodyOf(b2Body* b) { return reinterpret_cast<RigidBody*>(b->GetUserData().pointer); }
HingeJoint* hingeOf(b2Joint* j) { return reinterpret_cast<HingeJoint*>(j->GetUserData().pointer); }
}  // namespace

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

// ---- Box2DWorld ----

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

// Every world's physics is the bridge's: the engine makes it so.
static b2World& worldOf(World& e) { return static_cast<Box2DWorld&>(e.physics()).impl().world; }

// ---- RigidBody ----

RigidBody::~RigidBody() = default;

void RigidBody::onAttach() {
  b2BodyDef bd;
  bd.type = def_.type == BodyType::Static      ? b2_staticBody
            : def_.type == BodyType::Kinematic ? b2_kinematicBody
                                               : b2_dynamicBody;
  bd.position = toB2(transform().position());
  bd.angle = transform().rotation() * kDegToRad;
  bd.linearDamping = def_.linearDamping;
  bd.angularDamping = def_.angularDamping;
  bd.gravityScale = def_.gravityScale;
  bd.fixedRotation = def_.fixedRotation;
  bd.bullet = def_.bullet;
  bd.enabled = gameObject().live();
  bd.userData.pointer = reinterpret_cast<uintptr_t>(this);
  body_ = worldOf(engine()).CreateBody(&bd);
  adoptColliders(gameObject());
}

// Shapes that attached before this body (added first, or added by a created hook) hang on the
// nearest body above them, or stand alone; this body is now the nearest.
void RigidBody::adoptColliders(GameObject& o) {
  for (const auto& c : o.components())
    if (auto* collider = dynamic_cast<Collider*>(c.get())) collider->moveTo(*this);
  for (GameObject* child : o.children())
    if (!child->get<RigidBody>()) adoptColliders(*child);
}

void RigidBody::onActiveChanged(bool active) {
  if (body_) body_->SetEnabled(active && !gameObject().destroyed());
}

void RigidBody::onTransformSet() {
  if (body_) body_->SetTransform(toB2(transform().position()), transform().rotation() * kDegToRad);
}

void RigidBody::onDetach() {
  if (!body_) return;
  worldOf(engine()).DestroyBody(body_);
  body_ = nullptr;
}

float RigidBody::rotation() const { return body_ ? body_->GetAngle() * kRadToDeg : transform().rotation(); }
Vec2 RigidBody::position() const { return body_ ? fromB2(body_->GetPosition()) : transform().position(); }
Vec2 RigidBody::velocity() const { return body_ ? fromB2(body_->GetLinearVelocity()) : Vec2{}; }
Vec2 RigidBody::velocityAt(Vec2 worldPoint) const {
  return body_ ? fromB2(body_->GetLinearVelocityFromWorldPoint(toB2(worldPoint))) : Vec2{};
}
void RigidBody::setVelocity(Vec2 v) {
  if (body_) body_->SetLinearVelocity(toB2(v));
}
float RigidBody::angularVelocity() const { return body_ ? body_->GetAngularVelocity() * kRadToDeg : 0; }
void RigidBody::setAngularVelocity(float d) {
  if (body_) body_->SetAngularVelocity(d * kDegToRad);
}
float RigidBody::mass() const { return body_ ? body_->GetMass() : 0; }
bool RigidBody::awake() const { return body_ && body_->IsAwake(); }

Vec2 RigidBody::centerOfMass() const {
  if (body_) return fromB2(body_->GetLocalCenter());
  return hasCenter_ ? center_ : Vec2{};
}

Vec2 RigidBody::worldCenterOfMass() const { return body_ ? fromB2(body_->GetWorldCenter()) : transform().position(); }

void RigidBody::setCenterOfMass(Vec2 local) {
  if (hasCenter_ && center_ == local && body_ && fromB2(body_->GetLocalCenter()) == local) return;
  hasCenter_ = true;
  center_ = local;
  applyCenterOfMass();
}

void RigidBody::applyCenterOfMass() {
  if (!body_ || !hasCenter_ || body_->GetType() != b2_dynamicBody) return;
  b2MassData md;
  body_->GetMassData(&md);  // inertia about the body origin
  const float inertiaAtCenter = md.I - md.mass * b2Dot(md.center, md.center);
  md.center = toB2(center_);
  md.I = inertiaAtCenter + md.mass * b2Dot(md.center, md.center);
  body_->SetMassData(&md);
}

void RigidBody::addTorque(float torque) {
  if (body_) body_->ApplyTorque(torque, true);
}

void RigidBody::addRelativeImpulse(Vec2 local) {
  if (body_) body_->ApplyLinearImpulseToCenter(body_->GetWorldVector(toB2(local)), true);
}

void RigidBody::addImpulse(Vec2 world) {
  if (body_) body_->ApplyLinearImpulseToCenter(toB2(world), true);
}

void RigidBody::addImpulseAt(Vec2 world, Vec2 point) {
  if (body_) body_->ApplyLinearImpulse(toB2(world), toB2(point), true);
}

// ---- Collider ----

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

// ---- HingeJoint ----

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

void HingeJoint::setMotor(JointMotor m) {
  if (m == def_.motor) return;
  def_.motor = m;
  push();
}

void HingeJoint::setUseMotor(bool on) {
  if (on == def_.useMotor) return;
  def_.useMotor = on;
  push();
}

void HingeJoint::setLimits(JointAngleLimits l) {
  if (l == def_.limits) return;
  def_.limits = l;
  push();
}

void HingeJoint::setUseLimits(bool on) {
  if (on == def_.useLimits) return;
  def_.useLimits = on;
  push();
}

float HingeJoint::jointAngle() const { return joint_ ? joint_->GetJointAngle() * kRadToDeg : 0; }
float HingeJoint::jointSpeed() const { return joint_ ? joint_->GetJointSpeed() * kRadToDeg : 0; }

}  // namespace ka
