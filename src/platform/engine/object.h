#pragma once
// Scene objects, their transforms and their components.
//
// An object has a name, a tag, a physics layer, its own active flag, a transform and components.
// It is active in the hierarchy when it and all its ancestors are active; only then do its
// behaviours get their hooks and only then is it found by look-ups. The engine owns every object;
// code holds plain pointers for the length of a call and Ref<> across frames, since a Ref turns
// empty the moment its object is destroyed (a scene load included).

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/draw/math.h"
#include "platform/files/contract.h"

namespace ka {

class Engine;
class World;
class GameObject;
class Behaviour;

/// A number for each type that components are looked up by, the same everywhere in the process,
/// so that a kept answer is found by a number rather than by a cast.
size_t nextComponentTypeSlot();
template <class T>
size_t componentTypeSlot() {
  static const size_t slot = nextComponentTypeSlot();
  return slot;
}

/// Position, rotation and scale relative to the parent. Rotation is degrees about z, counter-clockwise.
/// World values compose the parents' values: scale, then rotate, then translate.
class Transform {
 public:
  /// Where the origin is in the world, how it is turned and scaled, and its depth.
  struct Pose {
    Vec2 pos{};
    float rot = 0;
    Vec2 scale{1, 1};
    float z = 0;
  };

  /// A local point of an object at `pose`, in the world.
  static Vec2 toWorld(const Pose& pose, Vec2 local) { return toWorld(pose, Turn(pose.rot), local); }
  /// The same, with the pose's turn worked out once for many points.
  static Vec2 toWorld(const Pose& pose, const Turn& turn, Vec2 local) {
    return turn({local.x * pose.scale.x, local.y * pose.scale.y}) + pose.pos;
  }

  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }

  Vec3 localPosition() const { return local_; }
  void setLocalPosition(Vec3 p);
  void setLocalPosition(Vec2 p) { setLocalPosition(Vec3{p.x, p.y, local_.z}); }
  float localRotation() const { return localRotation_; }
  void setLocalRotation(float degrees);
  Vec3 localScale() const { return scale_; }
  void setLocalScale(Vec3 s);

  /// World position (x, y) and depth (z).
  Vec2 position() const;
  Vec3 position3() const;
  void setPosition(Vec2 world);
  void setPosition(Vec3 world);
  /// World rotation in degrees, not wrapped.
  float rotation() const;
  void setRotation(float worldDegrees);
  /// Product of the scales down the hierarchy (x and y).
  Vec2 lossyScale() const;

  /// Local point of this object to world, and back.
  Vec2 toWorld(Vec2 local) const;
  Vec2 toLocal(Vec2 world) const;
  /// Local direction (rotated and scaled, not moved) to world.
  Vec2 directionToWorld(Vec2 local) const;

  /// Physics only: moves the object to its body's pose without moving the body back.
  void setPoseFromPhysics(Vec2 worldPos, float worldRotation);

  Transform* parent() const;
  /// Re-parent. With keepWorld the object stays where it is on screen; without it the local values
  /// are kept and read relative to the new parent. nullptr makes it a root. Moved under a destroyed
  /// object, it is destroyed with it.
  void setParent(Transform* newParent, bool keepWorld = true);
  const std::vector<GameObject*>& children() const;
  /// The first child, searched depth first, whose object has this name.
  Transform* find(std::string_view name) const;
  /// The world pose, computed again only when this transform or one above it has changed since.
  const Pose& worldPose() const;
  /// The world pose and a stamp naming it: the stamp changes whenever the pose is computed
  /// afresh, so what was worked out from the pose at one stamp holds while the stamp stays.
  const Pose& worldPose(uint64_t& stamp) const {
    const Pose& p = worldPose();
    stamp = poseAt_;
    return p;
  }

 private:
  friend class GameObject;
  void changed();
  /// The local values or the parent changed: poses computed before are stale here and below.
  void touched();
  GameObject& owner_;
  Vec3 local_{};
  float localRotation_ = 0;
  Vec3 scale_{1, 1, 1};
  uint64_t changedAt_ = 0;       // the world's change count when this one last changed
  mutable uint64_t poseAt_ = 0;  // the count when pose_ was computed; 0: never
  mutable Pose pose_;
};

/// Anything attached to an object. Components are owned by their object.
class Component {
 public:
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& gameObject() const { return *object_; }
  Transform& transform() const;
  /// The world the component lives in: its objects, look-ups and services (world.h). Named for
  /// the engine that owns the world, which is what behaviours have always called it.
  World& engine() const;
  /// Creation order among all components of the engine.
  uint64_t creationSeq() const { return seq_; }

 protected:
  Component() = default;
  /// Engine-internal moments, for the seam's own components (bodies, colliders, sounds...).
  /// Called when the object is first active in the hierarchy, before any behaviour's created hook.
  virtual void onAttach() {}
  /// Called whenever the object's active-in-hierarchy state flips after attach.
  virtual void onActiveChanged(bool active) { (void)active; }
  /// Called when the object's world transform was set from code (not from physics).
  virtual void onTransformSet() {}
  /// Called when the object's physics layer changed after attach.
  virtual void onLayerChanged() {}
  /// Called at the end of the frame in which the object was destroyed, after the behaviours'
  /// destroyed hooks, before the object is freed.
  virtual void onDetach() {}
  /// Where the component comes when a batch of objects attaches, lowest first (and detaches,
  /// highest first): bodies (0) exist before the colliders that hang on them (1), colliders
  /// before the joints that wake them (2), other components (3) before any behaviour's created
  /// hook (4).
  static constexpr int kAttachRanks = 5;
  virtual int attachRank() const { return 3; }

 private:
  friend class GameObject;
  friend class Engine;
  friend class World;
  GameObject* object_ = nullptr;
  uint64_t seq_ = 0;  // creation order among all components
  bool attached_ = false;
  // What the engine asks of every component it walks, worked out once when it is added.
  Behaviour* behaviour_ = nullptr;  // this component as a behaviour, or nullptr
  int attachRank_ = 0;              // where it comes in a batch's attach order
};

/// A weak reference to an object or one of its components. Empty once the object is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target);
  Ref(T& target) : Ref(&target) {}
  T* get() const { return (cell_ && *cell_) ? target_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const {
    KA_ASSERT(get() != nullptr);  // an empty or dead reference has nothing to follow
    return *get();
  }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }

 private:
  std::shared_ptr<bool> cell_;
  T* target_ = nullptr;
};

class Behaviour;
/// The class a pointer to member belongs to: where a member function was last declared.
template <class M>
struct MemberOf;
template <class C, class R>
struct MemberOf<R C::*> {
  using type = C;
};

class GameObject {
 public:
  GameObject(World& engine, std::string name, uint64_t seq);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  World& engine() const { return engine_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  const std::string& name() const { return name_; }
  const std::string& tag() const { return tag_; }
  /// A new tag changes what look-ups by tag find, as any change of what is live does.
  void setTag(std::string tag);
  /// Physics layer, 0..31.
  int layer() const { return layer_; }
  void setLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  /// Shows or hides the object and its children. Showing an object for the first time runs the
  /// created hooks of its behaviours; behaviours that have not started start in the next start pass.
  void setActive(bool active);

  /// Destroyed objects are gone from every look-up at once; they are freed at the end of the frame.
  bool destroyed() const { return destroyed_; }
  /// Live: not destroyed and active in the hierarchy.
  bool live() const { return !destroyed_ && activeInHierarchy(); }
  uint64_t seq() const { return seq_; }

  /// Adds a component. Behaviour classes may declare `static constexpr int kPriority` (lower runs
  /// first; default 0). On an object that is already live the component is attached at once and a
  /// behaviour's created hook runs before add() returns; in a template or scene build that waits
  /// for the end of the build.
  template <class T, class... Args>
  T& add(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    int priority = 0;
    if constexpr (requires { T::kPriority; }) priority = T::kPriority;
    // Only objects with a behaviour that overrides onLeaveView (publicly) pay for the view check.
    if constexpr (requires { &T::onLeaveView; })
      if constexpr (!std::is_same_v<typename MemberOf<decltype(&T::onLeaveView)>::type, Behaviour>) ++viewListeners_;
    addComponent(std::move(owned), priority);
    return ref;
  }
  /// The first component of type T on this object, or nullptr.
  template <class T>
  T* get() const {
    // Asked each frame by behaviours and by the interface's layout. Components are only ever
    // added after the others, so a component found stays the answer, and none found holds until
    // one is added.
    const size_t slot = componentTypeSlot<T>();
    for (const Got& g : got_)
      if (g.slot == slot && (g.found || g.components == components_.size()))
        return static_cast<T*>(const_cast<void*>(g.found));
    T* found = nullptr;
    for (auto& c : components_)
      if ((found = dynamic_cast<T*>(c.get()))) break;
    remember(slot, found);
    return found;
  }
  /// The first component of type T on this object or below it, depth first; hidden children included.
  template <class T>
  T* getInChildren() const {
    if (auto* t = get<T>()) return t;
    for (GameObject* child : children_)
      if (auto* t = child->getInChildren<T>()) return t;
    return nullptr;
  }
  /// The first component of type T on this object or above it.
  template <class T>
  T* getInParents() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (auto* t = o->get<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  GameObject* parent() const { return parent_; }
  const std::vector<GameObject*>& children() const { return children_; }
  /// The first child, depth first, with this name.
  GameObject* findChild(std::string_view name) const;

  /// Shared liveness cell for Ref<>: true until the object is destroyed.
  const std::shared_ptr<bool>& aliveCell() const { return alive_; }

 private:
  friend class Transform;
  friend class Engine;
  friend class World;
  void addComponent(std::unique_ptr<Component> c, int priority);
  void remember(size_t slot, const void* found) const;
  void transformChanged();
  void collectSubtree(std::vector<GameObject*>& out);

  World& engine_;
  Transform transform_;
  std::string name_;
  std::string tag_;
  int layer_ = 0;
  bool activeSelf_ = true;
  // activeInHierarchy() as it was at the world's structure count activeAt_ - 1 (0: never asked).
  mutable bool activeHere_ = false;
  mutable uint64_t activeAt_ = 0;
  bool destroyed_ = false;
  int viewListeners_ = 0;  // behaviours here that want to hear of leaving the view
  bool created_ = false;   // created hooks have run (first active in the hierarchy)
  bool keep_ = false;      // survives scene loads
  uint64_t seq_;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  /// get()'s answers: the type's slot, what was found (nullptr: none among the first
  /// `components` components).
  struct Got {
    size_t slot;
    const void* found;
    size_t components;
  };
  mutable std::vector<Got> got_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

template <class T>
Ref<T>::Ref(T* target) : target_(target) {
  if (!target) return;
  if constexpr (std::is_base_of_v<GameObject, T>)
    cell_ = target->aliveCell();
  else if constexpr (std::is_base_of_v<Transform, T>)
    cell_ = target->gameObject().aliveCell();
  else
    cell_ = target->gameObject().aliveCell();
}

}  // namespace ka
