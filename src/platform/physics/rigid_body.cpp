#include "platform/physics/rigid_body.h"

#include <algorithm>

#include "platform/physics/box2d_bridge.h"

namespace ka {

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

}  // namespace ka
