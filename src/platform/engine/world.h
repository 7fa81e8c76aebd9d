#pragma once
// The world: the scene's objects, their look-ups, the scene loads requested by name, and the
// services (clocks, physics, interface, sound, saved store, log, random, browser, pictures) that
// behaviours and scene content use. The engine (platform/frame/engine.h) owns the world, makes its
// physics (platform/physics/) and its interface (platform/ui/), which the world knows only by the
// interfaces physics_world.h and screen_interface.h, and runs its frames. Behaviours and content
// need only this header and the rooms they use, so a change to the frame loop rebuilds neither.
//
// Scene loads are requested by name and carried out at the end of the frame: every object not
// kept across loads is destroyed, then the scene's builder makes the new content, whose behaviours
// start in the next frame's start pass.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/draw/draw.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/clock.h"
#include "platform/engine/object.h"
#include "platform/engine/physics_world.h"
#include "platform/engine/routine.h"
#include "platform/engine/screen_interface.h"
#include "platform/engine/shape.h"
#include "platform/engine/template.h"
#include "platform/files/log.h"
#include "platform/files/random.h"
#include "platform/files/store.h"
#include "platform/media/picture_files.h"
#include "platform/web/browser.h"
#include "platform/web/haptics.h"

namespace ka {

class Camera;

/// What the engine runs on. Anything left empty gets a stand-in that needs no device: silent
/// audio, a store in memory, a browser that only records; no pictures are kept without a place
/// to keep them.
struct EngineServices {
  std::unique_ptr<AudioBackend> audio;
  std::unique_ptr<SavedStore> store;
  std::unique_ptr<Browser> browser;
  std::unique_ptr<PictureFiles> pictures;
  std::unique_ptr<Haptics> haptics;
  uint64_t seed = 1;
  int screenWidth = 1280, screenHeight = 720;
  /// Saves go to the store's writer thread and the frame goes on (a window). Otherwise each save
  /// is waited for, so what a run shows of its saves (a note that one failed) falls in the same
  /// frame every time: headless runs and tests stay repeatable.
  bool saveInBackground = false;
  /// Screen pixels per unit of the player's (a density-independent pixel: 160 per inch).
  float pixelRatio = 1;
};

struct DrawnFrame;

/// Something shown in place of the world's own frames (an instant replay). While one stands in,
/// a frame advances the real clock only: game time stands, no physics step, no behaviour, no
/// routine and no animation runs; input still reaches the controls, and what is drawn for the
/// world is the stand-in's picture (the interface is drawn live over it).
class FrameStandIn {
 public:
  virtual ~FrameStandIn() = default;
  /// One frame of `realDt` seconds; false once it is over, when the world's frames resume.
  virtual bool advance(double realDt) = 0;
  /// The world's picture for this frame, or nothing to draw no world.
  virtual const DrawnFrame* picture() const = 0;
};

class World {
 public:
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // ---- Objects ----
  /// A new object, a root or a child of `parent`. Outside a build its components attach as they
  /// are added. A child of an object destroyed this frame is destroyed with it.
  GameObject& create(std::string name, GameObject* parent = nullptr);
  /// Builds the template, places its root at the world position and rotation, and runs the
  /// created hooks of the whole tree at once.
  GameObject& spawn(const Template& t, Vec3 position, float rotation = 0);
  GameObject& spawn(const Template& t, Vec2 position, float rotation = 0) {
    return spawn(t, Vec3{position.x, position.y, 0}, rotation);
  }
  /// Removes the object and its children from every look-up now; frees them at the end of the frame.
  void destroy(GameObject& object);
  void destroy(GameObject* object) {
    if (object) destroy(*object);
  }
  /// The object, with its children, survives scene loads.
  void keepAcrossLoads(GameObject& object);

  // ---- Look-ups (live objects only) ----
  /// The first created live component of type T (a component added later to an older object
  /// comes after one added earlier to a newer object). T may also be an interface that components
  /// implement.
  template <class T>
  T* find() const {
    // Behaviours look things up every frame; the answer changes only when what is live does. A
    // type's slot is a number of its own, so a kept answer costs neither a hash nor a name compare.
    const size_t at = componentTypeSlot<T>();
    if (at >= findCache_.size()) findCache_.resize(at + 1);
    FindSlot& slot = findCache_[at];
    if (slot.structure == structure_ + 1) return static_cast<T*>(slot.found);
    // Hit effects come and go many times a match. What is new comes after everything older, and
    // what goes cannot put anything before the answer: it stands while it is live and nothing
    // older has come back.
    if (slot.found && slot.revived == revived_ && slot.object.get() && slot.object->live()) {
      slot.structure = structure_ + 1;
      return static_cast<T*>(slot.found);
    }
    T* first = nullptr;
    const Component* firstComponent = nullptr;
    for (const auto& o : objects_)
      if (o->live())
        for (const auto& c : o->components())
          if (T* t = dynamic_cast<T*>(c.get());
              t && (!firstComponent || c->creationSeq() < firstComponent->creationSeq())) {
            first = t;
            firstComponent = c.get();
          }
    slot = {structure_ + 1, revived_, static_cast<void*>(first),
            firstComponent ? Ref<GameObject>(firstComponent->gameObject()) : Ref<GameObject>()};
    return first;
  }
  template <class T>
  std::vector<T*> findAll() const {
    std::vector<T*> out;
    for (const auto& o : objects_)
      if (o->live())
        for (const auto& c : o->components())
          if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  template <class T>
  size_t count() const {
    return findAll<T>().size();
  }
  /// The first created live object with this tag.
  GameObject* findWithTag(std::string_view tag) const;
  /// Changes whenever what is live changes; equal values of one world mean the same live objects.
  uint64_t structureVersion() const { return structure_; }
  /// Changes whenever something may have come back into the look-ups (an object shown, moved to
  /// another parent or retagged), unlike objects made or destroyed. While it stays, a first-found
  /// answer that is still live is still the first: whatever was made since comes after it.
  uint64_t revivalVersion() const { return revived_; }
  /// This world's own number, never shared with another world of the process.
  uint64_t worldId() const { return worldId_; }
  /// Every object, live or not, in creation order (for tools and the trace).
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

  // ---- Scenes ----
  bool hasScene(std::string_view name) const;
  /// Requests a load at the end of this frame. An unknown name is refused with a diagnostic.
  void loadScene(std::string_view name);
  const std::string& sceneName() const { return scene_; }

  // ---- Services ----
  Clock& clock() { return clock_; }
  const Clock& clock() const { return clock_; }
  PhysicsWorld& physics() { return *physics_; }
  /// The interface over the world (UiSystem::of gives the kit's own view of it).
  ScreenInterface& screenInterface() { return *ui_; }
  const ScreenInterface& screenInterface() const { return *ui_; }
  RoutineScheduler& routines() { return routines_; }
  AudioBackend& audio() { return *audio_; }
  SavedStore& store() { return *store_; }
  Log& log() { return log_; }
  Random& random() { return random_; }
  /// A sequence of its own for choices the sound makes (which hit, how high): seeded with the
  /// run, so a seed still gives the same sound, and apart from random(), so the fight's draws are
  /// the same whatever the sound asks.
  Random& soundRandom() { return soundRandom_; }
  Browser& browser() { return *browser_; }
  /// What vibrates the device: a recording stand-in where nothing can.
  Haptics& haptics() { return *haptics_; }
  /// Where the player's pictures are kept, or nullptr when this run keeps none.
  PictureFiles* pictures() { return pictures_.get(); }

  // ---- Screen and camera ----
  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }
  /// Screen pixels per unit of the player's: what sizes that must suit a finger or an eye are
  /// measured in (a touch target 48 units a side, text 12 units high).
  float pixelRatio() const { return pixelRatio_; }
  /// The first live camera, or nullptr.
  Camera* mainCamera() const;
  View currentView() const;
  /// Shows `standIn` in place of the world's frames from the next frame on, until it says it is
  /// over or is replaced; nullptr ends it. The stand-in must outlive its showing.
  void standIn(FrameStandIn* s) { standIn_ = s; }
  bool stoodIn() const { return standIn_ != nullptr; }
  /// The live drawables in the order they are drawn: sort order, then depth (far first),
  /// then creation. Held by the world until the next call.
  const std::vector<const class Drawable*>& drawnInOrder() const;

  // ---- Signals to the front ends ----
  /// The game marks the moment a match result is first on screen; headless runs stop a second later.
  void noteResultShown();
  /// The saved store is written at the end of this frame, not at its next turn: for moments that
  /// must not be lost (a result), or when the program may be stopped (hidden, closing).
  void saveNow() { saveNow_ = true; }

  /// The world of the engine currently running a frame or a build, for static helpers that need
  /// the clocks.
  static World* current();

 protected:
  explicit World(EngineServices services);
  ~World() = default;

  friend class Engine;
  friend class GameObject;
  friend class Transform;
  friend class Behaviour;

  /// Objects created inside a build (a template or a scene builder) are attached together when the
  /// outermost build ends, so created hooks see the whole tree, placed.
  struct BuildScope {
    World& e;
    explicit BuildScope(World& engine) : e(engine) { ++e.buildDepth_; }
    ~BuildScope() {
      if (--e.buildDepth_ > 0) return;
      std::vector<GameObject*> batch;
      batch.swap(e.building_);
      e.attachBatch(batch);
    }
  };
  void attachComponent(GameObject& o, Component& c, int priority);
  void attachBatch(const std::vector<GameObject*>& objects);
  void activeChanged(GameObject& root, bool before);
  /// What is live may have changed (an object moved to another parent, retagged): forget cached
  /// look-ups.
  void structureChanged() {
    ++structure_;
    ++revived_;
  }
  void markDestroyed(GameObject& o);
  void addBehaviour(Behaviour& b);
  const std::vector<Behaviour*>& orderedBehaviours();
  void deliverContact(const Ref<GameObject>& self, const Ref<GameObject>& other);

  /// The world of the frame or build under way on this thread.
  static thread_local World* current_;

  Clock clock_;
  Log log_;
  Random random_;
  Random soundRandom_;
  // Made by the engine, which knows the bridge and the kit.
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<ScreenInterface> ui_;
  RoutineScheduler routines_{clock_};
  std::unique_ptr<AudioBackend> audio_;
  std::unique_ptr<SavedStore> store_;
  std::unique_ptr<Browser> browser_;
  std::unique_ptr<PictureFiles> pictures_;
  std::unique_ptr<Haptics> haptics_;

  std::vector<std::unique_ptr<GameObject>> objects_;
  /// Counts every change of what is live (objects made, shown, hidden, moved, destroyed;
  /// components added), so look-ups can keep their answers in between.
  uint64_t structure_ = 0;
  /// Counts the changes that may bring an older object into the look-ups (see revivalVersion).
  uint64_t revived_ = 0;
  /// Counts changes of any transform's local values or parent, so a world pose computed after
  /// the last change anywhere up its chain can be reused.
  uint64_t poseChanges_ = 1;
  const uint64_t worldId_ = nextWorldId();
  static uint64_t nextWorldId() {
    static uint64_t next = 0;
    return ++next;
  }
  struct FindSlot {
    uint64_t structure = 0;  // structure_ + 1 when found; 0: never
    uint64_t revived = 0;    // revived_ when found
    void* found = nullptr;
    Ref<GameObject> object;  // the found one's object
  };
  mutable std::vector<FindSlot> findCache_;  // by componentTypeSlot
  std::vector<Behaviour*> behaviours_;       // behaviour order
  bool behavioursDirty_ = false;
  std::vector<Behaviour*> snapshot_;
  std::vector<class Drawable*> drawables_;
  /// drawnInOrder()'s answer and its sort keys, kept so that a frame allocates nothing for them.
  struct DrawKey {
    int sortOrder;
    float z;
    uint64_t seq;
    const class Drawable* drawable;
  };
  mutable std::vector<DrawKey> drawKeys_;
  mutable std::vector<const class Drawable*> drawOrder_;
  FrameStandIn* standIn_ = nullptr;
  std::vector<class Animator*> animators_;
  std::vector<class ParticleEffect*> particles_;
  std::vector<Camera*> cameras_;
  std::map<std::pair<int, uint64_t>, Behaviour*> pendingStart_;
  uint64_t startPasses_ = 0;
  std::vector<GameObject*> building_;  // created during a build, attached when it ends
  int buildDepth_ = 0;
  bool anyDestroyed_ = false;
  uint64_t nextObjectSeq_ = 1;
  uint64_t nextComponentSeq_ = 1;
  double accumulator_ = 0;
  std::vector<ContactBegin> contacts_;  // the step's contacts as they are delivered

  std::map<std::string, SceneBuilder, std::less<>> scenes_;
  std::string scene_;
  std::string pendingScene_;

  int screenWidth_ = 1280, screenHeight_ = 720;
  float pixelRatio_ = 1;
  double resultShownAt_ = -1;
  bool saveNow_ = false;
  bool saveInBackground_ = false;
  bool wasPaused_ = false;
  double nextSave_ = 0;  // real time of the next save that is not asked for at once
};

/// Says whether what is live in a world has changed since it last said so: for whatever a
/// behaviour works out from the scene's objects (a fighter's parts, say) and keeps between frames.
/// A kept pointer never dangles while nothing has changed, since destroying an object is a change.
class StructureStamp {
 public:
  /// True the first time and whenever `world` has changed (or is another world) since the last
  /// true; the stamp is then current.
  bool renew(const World& world) {
    if (world_ == world.worldId() && at_ == world.structureVersion()) return false;
    world_ = world.worldId();
    at_ = world.structureVersion();
    return true;
  }

 private:
  uint64_t world_ = 0, at_ = 0;  // world ids start at 1: the first renew is always true
};

/// A look-up by tag whose answer is kept, so that a behaviour asking each frame compares no names
/// while what is live stays, nor while objects are only made and destroyed around a live answer.
class TagLookup {
 public:
  explicit TagLookup(std::string tag) : tag_(std::move(tag)) {}
  /// The first created live object with the tag in `world`, or nullptr.
  GameObject* in(const World& world) {
    const bool sameWorld = world_ == world.worldId();
    if (sameWorld && structure_ == world.structureVersion()) return found_.get();
    structure_ = world.structureVersion();
    GameObject* kept = found_.get();
    // As World::find does: what was made since comes after the answer, what went cannot precede it.
    if (!(sameWorld && kept && revived_ == world.revivalVersion() && kept->live()))
      found_ = Ref<GameObject>(world.findWithTag(tag_));
    world_ = world.worldId();
    revived_ = world.revivalVersion();
    return found_.get();
  }
  const std::string& tag() const { return tag_; }

 private:
  std::string tag_;
  uint64_t world_ = 0, structure_ = 0, revived_ = 0;  // world ids start at 1
  Ref<GameObject> found_;
};

}  // namespace ka
