#include "platform/engine/object.h"

#include <algorithm>
#include <atomic>

#include "platform/engine/behaviour.h"
#include "platform/engine/world.h"

namespace ka {

// ---- Transform ----

namespace {
using Pose = Transform::Pose;

Pose computePose(const Transform& t) {
  Pose p;
  p.pos = t.localPosition().xy();
  p.rot = t.localRotation();
  p.scale = {t.localScale().x, t.localScale().y};
  p.z = t.localPosition().z;
  for (const Transform* a = t.parent(); a; a = a->parent()) {
    const Vec3 s = a->localScale();
    p.pos = rotate({p.pos.x * s.x, p.pos.y * s.y}, a->localRotation()) + a->localPosition().xy();
    p.rot += a->localRotation();
    p.scale = {p.scale.x * s.x, p.scale.y * s.y};
    p.z += a->localPosition().z;
  }
  return p;
}

Vec2 safeDiv(Vec2 v, Vec2 s) { return {s.x != 0 ? v.x / s.x : 0, s.y != 0 ? v.y / s.y : 0}; }
}  // namespace

void Transform::touched() { changedAt_ = ++owner_.engine_.poseChanges_; }

const Pose& Transform::worldPose() const {
  // A pose is reused only while nothing on the chain has changed since; computed again, it is
  // computed exactly as before, up the chain, so caching never moves anything by a rounding.
  bool fresh = poseAt_ != 0;
  for (const Transform* a = this; a && fresh; a = a->parent()) fresh = a->changedAt_ <= poseAt_;
  if (!fresh) {
    pose_ = computePose(*this);
    poseAt_ = owner_.engine_.poseChanges_;
  }
  return pose_;
}

void Transform::changed() {
  touched();
  owner_.transformChanged();
}

void Transform::setLocalPosition(Vec3 p) {
  if (local_ == p) return;
  local_ = p;
  changed();
}

void Transform::setLocalRotation(float degrees) {
  if (localRotation_ == degrees) return;
  localRotation_ = degrees;
  changed();
}

void Transform::setLocalScale(Vec3 s) {
  if (scale_ == s) return;
  scale_ = s;
  changed();
}

Vec2 Transform::position() const { return worldPose().pos; }

Vec3 Transform::position3() const {
  const Pose p = worldPose();
  return {p.pos.x, p.pos.y, p.z};
}

void Transform::setPosition(Vec2 world) { setPosition(Vec3{world.x, world.y, position3().z}); }

void Transform::setPosition(Vec3 world) {
  Transform* par = parent();
  if (!par) {
    setLocalPosition(world);
    return;
  }
  const Vec2 local = par->toLocal(world.xy());
  setLocalPosition(Vec3{local.x, local.y, world.z - par->position3().z});
}

void Transform::setPoseFromPhysics(Vec2 worldPos, float worldRotation) {
  touched();
  if (Transform* par = parent()) {
    const Vec2 l = par->toLocal(worldPos);
    local_.x = l.x;
    local_.y = l.y;
    localRotation_ = worldRotation - par->rotation();
  } else {
    local_.x = worldPos.x;
    local_.y = worldPos.y;
    localRotation_ = worldRotation;
  }
}

float Transform::rotation() const { return worldPose().rot; }

void Transform::setRotation(float worldDegrees) {
  Transform* par = parent();
  setLocalRotation(par ? worldDegrees - par->rotation() : worldDegrees);
}

Vec2 Transform::lossyScale() const { return worldPose().scale; }

Vec2 Transform::toWorld(Vec2 local) const { return toWorld(worldPose(), local); }

Vec2 Transform::toLocal(Vec2 world) const {
  const Pose p = worldPose();
  return safeDiv(rotate(world - p.pos, -p.rot), p.scale);
}

Vec2 Transform::directionToWorld(Vec2 local) const {
  const Pose p = worldPose();
  return rotate({local.x * p.scale.x, local.y * p.scale.y}, p.rot);
}

Transform* Transform::parent() const { return owner_.parent_ ? &owner_.parent_->transform_ : nullptr; }

const std::vector<GameObject*>& Transform::children() const { return owner_.children_; }

Transform* Transform::find(std::string_view name) const {
  GameObject* o = owner_.findChild(name);
  return o ? &o->transform() : nullptr;
}

void Transform::setParent(Transform* newParent, bool keepWorld) {
  GameObject* np = newParent ? &newParent->gameObject() : nullptr;
  if (np == owner_.parent_) return;
  for (GameObject* a = np; a; a = a->parent_)
    if (a == &owner_) return;  // would make a loop
  const bool wasActive = owner_.activeInHierarchy();
  const Pose before = worldPose();
  if (owner_.parent_) {
    auto& sib = owner_.parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), &owner_), sib.end());
  }
  owner_.parent_ = np;
  if (np) np->children_.push_back(&owner_);
  owner_.engine().structureChanged();
  if (keepWorld) {
    if (np) {
      const Pose pp = newParent->worldPose();
      const Vec2 local = safeDiv(rotate(before.pos - pp.pos, -pp.rot), pp.scale);
      local_ = {local.x, local.y, before.z - pp.z};
      localRotation_ = before.rot - pp.rot;
      scale_ = {pp.scale.x != 0 ? before.scale.x / pp.scale.x : 0, pp.scale.y != 0 ? before.scale.y / pp.scale.y : 0,
                scale_.z};
    } else {
      local_ = {before.pos.x, before.pos.y, before.z};
      localRotation_ = before.rot;
      scale_ = {before.scale.x, before.scale.y, scale_.z};
    }
  }
  changed();
  owner_.engine_.activeChanged(owner_, wasActive);
  // Moved under a destroyed object, it goes with it.
  if (np && np->destroyed_) owner_.engine_.destroy(owner_);
}

// ---- Component ----

size_t nextComponentTypeSlot() {
  static std::atomic<size_t> next{0};
  return next++;
}

Transform& Component::transform() const { return object_->transform(); }
World& Component::engine() const { return object_->engine(); }

// ---- GameObject ----

GameObject::GameObject(World& engine, std::string name, uint64_t seq)
    : engine_(engine), transform_(*this), name_(std::move(name)), seq_(seq) {}

GameObject::~GameObject() = default;

void GameObject::setLayer(int layer) {
  KA_ASSERT(layer >= 0 && layer <= 31);
  layer = std::clamp(layer, 0, 31);
  if (layer == layer_) return;
  layer_ = layer;
  for (auto& c : components_)
    if (c->attached_) c->onLayerChanged();
}

void GameObject::setTag(std::string tag) {
  if (tag == tag_) return;
  tag_ = std::move(tag);
  engine_.structureChanged();
}

bool GameObject::activeInHierarchy() const {
  // Asked of every behaviour each frame and step; it changes only with what is live, and every
  // such change (shown, hidden, moved to another parent) counts in the world's structure.
  if (activeAt_ == engine_.structure_ + 1) return activeHere_;
  bool active = true;
  for (const GameObject* o = this; o && active; o = o->parent_) active = o->activeSelf_;
  activeHere_ = active;
  activeAt_ = engine_.structure_ + 1;
  return active;
}

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  const bool before = activeInHierarchy();
  activeSelf_ = active;
  engine_.activeChanged(*this, before);
}

GameObject* GameObject::findChild(std::string_view name) const {
  for (GameObject* c : children_) {
    if (c->name_ == name) return c;
    if (GameObject* d = c->findChild(name)) return d;
  }
  return nullptr;
}

void GameObject::addComponent(std::unique_ptr<Component> c, int priority) {
  c->object_ = this;
  Component& ref = *c;
  components_.push_back(std::move(c));
  engine_.attachComponent(*this, ref, priority);
}

void GameObject::remember(size_t slot, const void* found) const {
  for (Got& g : got_)
    if (g.slot == slot) {
      g = {slot, found, components_.size()};
      return;
    }
  got_.push_back({slot, found, components_.size()});
}

void GameObject::transformChanged() {
  // Bodies that code moves go with their objects; children with bodies of their own are moved too,
  // so placing a spawned tree moves the whole rig.
  for (auto& c : components_)
    if (c->attached_) c->onTransformSet();
  for (GameObject* child : children_) child->transformChanged();
}

void GameObject::collectSubtree(std::vector<GameObject*>& out) {
  out.push_back(this);
  for (GameObject* c : children_) c->collectSubtree(out);
}

}  // namespace ka
