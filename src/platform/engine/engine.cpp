#include "platform/engine/engine.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <utility>

#include "platform/audio/silent_audio.h"
#include "platform/engine/anim.h"
#include "platform/engine/camera.h"
#include "platform/engine/particles.h"
#include "platform/engine/replay.h"
#include "platform/files/store.h"
#include "platform/web/browser.h"

namespace ka {

namespace {
thread_local World* gCurrent = nullptr;

// Attach order within a batch: bodies exist before the colliders that hang on them, colliders
// before the joints that wake them, and everything before any behaviour's created hook.
int attachRank(const Component& c) {
  if (dynamic_cast<const RigidBody*>(&c)) return 0;
  if (dynamic_cast<const Collider*>(&c)) return 1;
  if (dynamic_cast<const HingeJoint*>(&c)) return 2;
  if (dynamic_cast<const Behaviour*>(&c)) return 4;
  return 3;
}
constexpr int kRanks = 5;

std::pair<int, uint64_t> orderKey(const Behaviour& b) { return {b.priority(), b.creationSeq()}; }
}  // namespace

/// Objects created inside a build (a template or a scene builder) are attached together when the
/// outermost build ends, so created hooks see the whole tree, placed.
struct World::BuildScope {
  World& e;
  explicit BuildScope(World& engine) : e(engine) { ++e.buildDepth_; }
  ~BuildScope() {
    if (--e.buildDepth_ > 0) return;
    std::vector<GameObject*> batch;
    batch.swap(e.building_);
    e.attachBatch(batch);
  }
};

World* World::current() { return gCurrent; }

World::World(EngineServices s)
    : random_(s.seed),
      soundRandom_(s.seed ^ 0x50a4d5eedULL),
      physics_(std::make_unique<PhysicsWorld>()),
      audio_(std::move(s.audio)),
      store_(std::move(s.store)),
      browser_(std::move(s.browser)),
      pictures_(std::move(s.pictures)),
      haptics_(std::move(s.haptics)),
      screenWidth_(std::max(1, s.screenWidth)),
      screenHeight_(std::max(1, s.screenHeight)),
      pixelRatio_(s.pixelRatio > 0 ? s.pixelRatio : 1),
      saveInBackground_(s.saveInBackground) {
  if (!audio_) audio_ = std::make_unique<SilentAudio>();
  if (!store_) store_ = std::make_unique<SavedStore>(std::filesystem::path{});
  if (!browser_) browser_ = std::make_unique<RecordingBrowser>();
  if (!haptics_) haptics_ = std::make_unique<RecordingHaptics>();
  gCurrent = this;
}

Engine::Engine(EngineServices s) : World(std::move(s)) {}

Engine::~Engine() {
  gCurrent = this;
  // Tear the scene down in the same order a load does, so destroyed hooks and detaches run.
  for (auto& o : objects_)
    if (!o->destroyed_) markDestroyed(*o);
  freeDestroyed();
  routines_.sweep();
  if (store_) store_->save();
  if (gCurrent == this) gCurrent = nullptr;
}

// ---- Objects ----

GameObject& World::create(std::string name, GameObject* parent) {
  ++structure_;
  gCurrent = this;
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name), nextObjectSeq_++));
  GameObject& o = *objects_.back();
  if (parent) {
    o.parent_ = parent;
    parent->children_.push_back(&o);
    // A child of a destroyed object goes with it; left behind it would outlive its parent.
    if (parent->destroyed_) {
      markDestroyed(o);
      return o;
    }
  }
  if (buildDepth_ > 0)
    building_.push_back(&o);
  else if (o.activeInHierarchy())
    o.created_ = true;
  return o;
}

GameObject& World::spawn(const Template& t, Vec3 position, float rotation) {
  gCurrent = this;
  BuildScope scope(*this);
  GameObject& root = t(*this);
  root.transform().setPosition(position);
  root.transform().setRotation(rotation);
  return root;
}

void World::attachComponent(GameObject& o, Component& c, int priority) {
  ++structure_;
  c.seq_ = nextComponentSeq_++;
  c.attachRank_ = attachRank(c);
  c.behaviour_ = dynamic_cast<Behaviour*>(&c);
  if (Behaviour* b = c.behaviour_) b->priority_ = priority;
  if (buildDepth_ > 0 && std::find(building_.begin(), building_.end(), &o) != building_.end()) return;
  if (o.live()) attachBatch({&o});
}

void World::attachBatch(const std::vector<GameObject*>& objects) {
  for (int rank = 0; rank < kRanks; ++rank) {
    for (GameObject* o : objects) {
      if (!o->live()) continue;
      o->created_ = true;
      // Index loop: a created hook may add components to its own object.
      for (size_t i = 0; i < o->components_.size(); ++i) {
        Component& c = *o->components_[i];
        if (c.attached_ || c.attachRank_ != rank) continue;
        if (o->destroyed_) break;
        c.attached_ = true;
        if (auto* d = dynamic_cast<Drawable*>(&c)) drawables_.push_back(d);
        if (auto* a = dynamic_cast<Animator*>(&c)) animators_.push_back(a);
        if (auto* p = dynamic_cast<ParticleEffect*>(&c)) particles_.push_back(p);
        if (auto* cam = dynamic_cast<Camera*>(&c)) cameras_.push_back(cam);
        if (Behaviour* b = c.behaviour_) {
          addBehaviour(*b);
          b->created_ = true;
          b->onCreate();
          if (!o->destroyed_ && !b->started_) {
            b->pendingStart_ = true;
            pendingStart_.emplace(orderKey(*b), b);
          }
        } else {
          c.onAttach();
        }
      }
    }
  }
}

void World::addBehaviour(Behaviour& b) {
  auto pos = std::upper_bound(behaviours_.begin(), behaviours_.end(), &b,
                              [](const Behaviour* x, const Behaviour* y) { return orderKey(*x) < orderKey(*y); });
  behaviours_.insert(pos, &b);
  behavioursDirty_ = true;
}

void World::activeChanged(GameObject& root, bool before) {
  ++structure_;
  const bool after = root.activeInHierarchy();
  if (before == after || root.destroyed_) return;
  if (after) ++revived_;
  std::vector<GameObject*> subtree;
  root.collectSubtree(subtree);
  std::vector<GameObject*> fresh;
  for (GameObject* o : subtree) {
    if (!o->activeInHierarchy() && after) continue;  // still hidden by a closer ancestor
    if (!after && !o->activeSelf_ && o != &root) continue;
    for (auto& c : o->components_)
      if (c->attached_) c->onActiveChanged(after);
    if (after) fresh.push_back(o);
  }
  if (!after) return;
  if (buildDepth_ > 0)
    fresh.erase(std::remove_if(
                    fresh.begin(), fresh.end(),
                    [&](GameObject* o) { return std::find(building_.begin(), building_.end(), o) != building_.end(); }),
                fresh.end());
  attachBatch(fresh);
}

void World::destroy(GameObject& object) {
  if (object.destroyed_) return;
  markDestroyed(object);
}

void World::markDestroyed(GameObject& root) {
  ++structure_;
  std::vector<GameObject*> subtree;
  root.collectSubtree(subtree);
  for (GameObject* o : subtree) {
    if (o->destroyed_) continue;
    const bool wasLive = o->activeInHierarchy();
    o->destroyed_ = true;
    *o->alive_ = false;
    if (wasLive)
      for (auto& c : o->components_)
        if (c->attached_) c->onActiveChanged(false);
  }
  anyDestroyed_ = true;
}

void World::keepAcrossLoads(GameObject& object) { object.keep_ = true; }

GameObject* World::findWithTag(std::string_view tag) const {
  for (const auto& o : objects_)
    if (o->tag_ == tag && o->live()) return o.get();
  return nullptr;
}

// ---- Scenes ----

void Engine::registerScene(std::string name, SceneBuilder builder) { scenes_[std::move(name)] = std::move(builder); }

bool World::hasScene(std::string_view name) const { return scenes_.find(name) != scenes_.end(); }

std::vector<std::string> Engine::sceneNames() const {
  std::vector<std::string> out;
  for (const auto& [n, b] : scenes_) out.push_back(n);
  return out;
}

void World::loadScene(std::string_view name) {
  if (!hasScene(name)) {
    Log::diag("no scene named \"" + std::string(name) + "\"");
    return;
  }
  pendingScene_ = std::string(name);
}

void Engine::loadSceneNow(std::string_view name) {
  if (!hasScene(name)) {
    Log::diag("no scene named \"" + std::string(name) + "\"");
    return;
  }
  pendingScene_ = std::string(name);
  performLoad();
}

void Engine::performLoad() {
  gCurrent = this;
  saveNow_ = true;  // what the scene left is saved with its end
  const std::string name = std::move(pendingScene_);
  pendingScene_.clear();
  ui_.releaseAll();
  for (auto& o : objects_) {
    if (o->destroyed_ || o->parent_) continue;
    if (!o->keep_) markDestroyed(*o);
  }
  freeDestroyed();
  physics_->resetLayers();
  ui_.clearBindings();
  scene_ = name;
  auto it = scenes_.find(name);
  BuildScope scope(*this);
  it->second(*this);
}

// ---- The frame ----

void Engine::frame(double realFrameTime, Painter* painter) {
  gCurrent = this;
  if (standIn_) {
    clock_.advanceRealOnly(realFrameTime);
    audio_->update(clock_.realTime());
    ui_.applyInput();
    if (standIn_ && !standIn_->advance(clock_.realDeltaTime())) standIn_ = nullptr;
    if (painter) render(*painter);
    endOfFrame();
    return;
  }
  const double capped = std::min(std::max(0.0, realFrameTime), Clock::kMaxFrameTime);
  const int parts =
      longestPart_ > 0 && capped > longestPart_ * (1 + 1e-9) ? int(std::ceil(capped / longestPart_ - 1e-9)) : 1;
  for (int i = 0; i < parts; ++i) {
    if (i > 0 && standIn_) {  // a replay asked for in an earlier part stands in from the next frame
      if (painter) render(*painter);
      return;
    }
    framePart(realFrameTime / parts, i == 0, capped / parts, i + 1 == parts ? painter : nullptr);
  }
}

void Engine::framePart(double realTime, bool first, double gameCap, Painter* painter) {
  clock_.advance(realTime, first, gameCap);
  audio_->update(clock_.realTime());
  startPass();
  physicsPhase();
  ui_.applyInput();
  framePhase();
  routines_.runPass();
  routines_.sweep();
  viewCheck();
  if (painter) render(*painter);
  endOfFrame();
}

const std::vector<Behaviour*>& World::orderedBehaviours() {
  if (behavioursDirty_) {
    snapshot_ = behaviours_;
    behavioursDirty_ = false;
  }
  return snapshot_;
}

void Engine::startPass() {
  // In order, the lowest waiting first; a start may add behaviours anywhere in the order, so the
  // next is looked for from the beginning. One found hidden before its turn waits in its place
  // for a later pass (the panels hidden all match long wait so), even if shown during this one.
  ++startPasses_;
  for (auto it = pendingStart_.begin(); it != pendingStart_.end();) {
    Behaviour* b = it->second;
    if (b->gameObject().destroyed_ || b->started_) {
      it = pendingStart_.erase(it);
      continue;
    }
    if (b->passedOverIn_ == startPasses_ || !b->gameObject().activeInHierarchy()) {
      b->passedOverIn_ = startPasses_;
      ++it;
      continue;
    }
    pendingStart_.erase(it);
    b->pendingStart_ = false;
    b->started_ = true;
    b->onStart();
    it = pendingStart_.begin();
  }
}

void Engine::physicsPhase() {
  constexpr double kStep = Clock::kFixedStep;
  accumulator_ += clock_.deltaTime();
  while (accumulator_ >= kStep - 1e-9) {
    accumulator_ = std::max(0.0, accumulator_ - kStep);
    // The snapshot changes only here and in the frame phase, never under a hook, so a hook that
    // creates behaviours cannot disturb the loop.
    for (Behaviour* b : orderedBehaviours())
      if (b->started_ && b->live()) b->onStep();
    physics_->step(float(kStep));
    physics_->forEachMovingBody([](RigidBody& body) {
      GameObject& o = body.gameObject();
      if (o.live()) o.transform().setPoseFromPhysics(body.position(), body.rotation());
    });
    physics_->takeContacts(contacts_);
    for (const ContactBegin& c : contacts_) {
      deliverContact(c.a, c.b);
      deliverContact(c.b, c.a);
    }
  }
}

void World::deliverContact(const Ref<GameObject>& self, const Ref<GameObject>& other) {
  GameObject* s = self.get();
  GameObject* o = other.get();
  if (!s || !o || !s->live() || !o->live()) return;
  for (size_t i = 0; i < s->components_.size(); ++i) {
    Behaviour* b = s->components_[i]->behaviour_;
    if (!b || !b->created_) continue;
    if (!s->live() || !o->live()) return;
    b->onContactBegin(*o);
  }
}

void Engine::framePhase() {
  // A snapshot: behaviours created by these hooks have not started and would be skipped anyway.
  for (Behaviour* b : orderedBehaviours())
    if (b->started_ && b->live()) b->onFrame();
  const float dt = float(clock_.deltaTime());
  const float realDt = float(clock_.realDeltaTime());
  for (size_t i = 0; i < animators_.size(); ++i) {
    Animator* a = animators_[i];
    if (a->gameObject().live()) a->advance(a->usesRealTime() ? realDt : dt);
  }
  for (size_t i = 0; i < particles_.size(); ++i)
    if (particles_[i]->gameObject().live()) particles_[i]->advance(dt);
}

void Engine::viewCheck() {
  if (!mainCamera()) return;
  const Rect view = currentView().worldRect();
  for (size_t i = 0; i < drawables_.size(); ++i) {
    Drawable* d = drawables_[i];
    GameObject& o = d->gameObject();
    if (!o.live() || o.viewListeners_ == 0) {
      // Hidden, it is not drawn and so cannot leave the view; shown again, it starts afresh. With
      // nobody to hear of it, whether it is in the view is not worth a bounds.
      d->wasInView_ = false;
      continue;
    }
    const auto b = d->bounds();
    const bool inView = b && b->overlaps(view);
    const bool left = d->wasInView_ && !inView;
    d->wasInView_ = inView;
    if (!left) continue;
    for (size_t k = 0; k < o.components_.size(); ++k)
      if (Behaviour* beh = o.components_[k]->behaviour_; beh && beh->created_ && o.live()) beh->onLeaveView();
  }
}

void Engine::endOfFrame() {
  freeDestroyed();
  if (!pendingScene_.empty()) performLoad();
  routines_.sweep();
  saveStore();
}

void Engine::saveStore() {
  // Changes are written at most this often, so that a stream of them (every point of a match)
  // costs a few writes; a program killed outright loses at most this much.
  constexpr double kSaveInterval = 2.0;
  // A pause may be the last the player does before leaving the game: it saves at once.
  const bool paused = clock_.timeScale() == 0;
  if (paused && !wasPaused_) saveNow_ = true;
  wasPaused_ = paused;
  if (!store_->dirty()) {
    saveNow_ = false;
    return;
  }
  const double now = clock_.realTime();
  if (!saveNow_ && now < nextSave_) return;
  const bool lasting = std::exchange(saveNow_, false);
  nextSave_ = now + kSaveInterval;
  if (saveInBackground_)
    store_->saveSoon(lasting);
  else
    store_->save(lasting);
}

void Engine::freeDestroyed() {
  if (!anyDestroyed_) return;
  // Destroyed hooks may destroy more; run until nothing new is destroyed.
  std::vector<GameObject*> doomed;
  for (;;) {
    anyDestroyed_ = false;
    std::vector<GameObject*> batch;
    for (auto& o : objects_)
      if (o->destroyed_ && std::find(doomed.begin(), doomed.end(), o.get()) == doomed.end()) batch.push_back(o.get());
    if (batch.empty()) break;
    for (GameObject* o : batch) {
      doomed.push_back(o);
      for (size_t i = 0; i < o->components_.size(); ++i)
        if (Behaviour* b = o->components_[i]->behaviour_; b && b->created_) b->onDestroy();
    }
    if (!anyDestroyed_) break;
  }
  anyDestroyed_ = false;
  std::sort(doomed.begin(), doomed.end(), [](GameObject* a, GameObject* b) { return a->seq_ < b->seq_; });

  for (GameObject* o : doomed)
    for (auto& c : o->components_)
      if (Behaviour* b = c->behaviour_) routines_.stopAll(*b);
  routines_.sweep();

  // Joints go before the bodies they join, colliders before their bodies.
  for (int rank = kRanks - 1; rank >= 0; --rank)
    for (GameObject* o : doomed)
      for (auto& c : o->components_)
        if (c->attached_ && c->attachRank_ == rank) {
          c->onDetach();
          c->attached_ = false;
        }

  const std::unordered_set<const GameObject*> doomedSet(doomed.begin(), doomed.end());
  auto doomedComponent = [&](Component* c) { return doomedSet.count(&c->gameObject()) > 0; };
  behaviours_.erase(std::remove_if(behaviours_.begin(), behaviours_.end(), doomedComponent), behaviours_.end());
  behavioursDirty_ = true;
  drawables_.erase(std::remove_if(drawables_.begin(), drawables_.end(), doomedComponent), drawables_.end());
  animators_.erase(std::remove_if(animators_.begin(), animators_.end(), doomedComponent), animators_.end());
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(), doomedComponent), particles_.end());
  cameras_.erase(std::remove_if(cameras_.begin(), cameras_.end(), doomedComponent), cameras_.end());
  for (auto it = pendingStart_.begin(); it != pendingStart_.end();)
    it = doomedComponent(it->second) ? pendingStart_.erase(it) : std::next(it);

  for (GameObject* o : doomed) {
    if (o->parent_ && !o->parent_->destroyed_) {
      auto& sib = o->parent_->children_;
      sib.erase(std::remove(sib.begin(), sib.end(), o), sib.end());
    }
  }
  ++structure_;
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                [&](const std::unique_ptr<GameObject>& o) { return o->destroyed_; }),
                 objects_.end());
}

// ---- Screen, camera, drawing ----

void Engine::setScreenSize(int width, int height) {
  screenWidth_ = std::max(1, width);
  screenHeight_ = std::max(1, height);
}

void Engine::setPixelRatio(float ratio) {
  if (ratio > 0) pixelRatio_ = ratio;
}

Camera* World::mainCamera() const {
  // Cameras attach in creation order, so the first live one is the first created.
  for (Camera* c : cameras_)
    if (c->gameObject().live()) return c;
  return nullptr;
}

View World::currentView() const {
  View v;
  v.width = screenWidth_;
  v.height = screenHeight_;
  if (Camera* c = mainCamera()) {
    v.center = c->transform().position() + c->drawnOffset();
    v.halfHeight = c->drawnHalfHeight();
  }
  return v;
}

const std::vector<const Drawable*>& World::drawnInOrder() const {
  // The replay keeps every frame's order: each key is worked out once, not once a comparison.
  drawKeys_.clear();
  for (const Drawable* d : drawables_)
    if (d->gameObject().live())
      drawKeys_.push_back({d->sortOrder(), d->transform().position3().z, d->creationSeq(), d});
  const auto before = [](const DrawKey& a, const DrawKey& b) {
    if (a.sortOrder != b.sortOrder) return a.sortOrder < b.sortOrder;
    if (a.z != b.z) return a.z > b.z;
    return a.seq < b.seq;
  };
  // A match draws a few dozen: sorted in place, with no buffer to allocate; stable either way.
  if (drawKeys_.size() <= 64) {
    for (size_t i = 1; i < drawKeys_.size(); ++i)
      for (size_t j = i; j > 0 && before(drawKeys_[j], drawKeys_[j - 1]); --j)
        std::swap(drawKeys_[j], drawKeys_[j - 1]);
  } else {
    std::stable_sort(drawKeys_.begin(), drawKeys_.end(), before);
  }
  drawOrder_.clear();
  for (const DrawKey& k : drawKeys_) drawOrder_.push_back(k.drawable);
  return drawOrder_;
}

void Engine::render(Painter& painter) {
  const View view = currentView();
  const Camera* cam = mainCamera();
  painter.clear(cam ? cam->background() : Color::hex(0x101820));

  if (standIn_) {
    if (const DrawnFrame* f = standIn_->picture()) drawFrame(painter, *f, screenWidth_, screenHeight_);
  } else {
    for (const Drawable* d : drawnInOrder()) d->draw(painter, view);
  }

  ui_.forEachElement([&](const GameObject& o, Rect rect, float scale) {
    const UiRect* r = o.get<UiRect>();
    Color tint = r->tint();
    if (const Button* b = o.get<Button>()) tint = tint * b->stateTint();
    for (const auto& c : o.components())
      if (const auto* g = dynamic_cast<const UiGraphic*>(c.get())) g->draw(painter, rect, scale, tint);
  });
}

void World::noteResultShown() {
  if (resultShownAt_ < 0) resultShownAt_ = clock_.realTime();
}

}  // namespace ka
