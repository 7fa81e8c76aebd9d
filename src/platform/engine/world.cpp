#include "platform/engine/world.h"

#include <algorithm>
#include <utility>

#include "platform/audio/silent_audio.h"
#include "platform/engine/anim.h"
#include "platform/engine/camera.h"
#include "platform/engine/particles.h"
#include "platform/files/store.h"
#include "platform/web/browser.h"

namespace ka {

namespace {
std::pair<int, uint64_t> orderKey(const Behaviour& b) { return {b.priority(), b.creationSeq()}; }
}  // namespace

thread_local World* World::current_ = nullptr;

World* World::current() { return current_; }

World::World(EngineServices s)
    : random_(s.seed),
      soundRandom_(s.seed ^ 0x50a4d5eedULL),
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
  current_ = this;
}

// ---- Objects ----

GameObject& World::create(std::string name, GameObject* parent) {
  ++structure_;
  current_ = this;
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
  current_ = this;
  BuildScope scope(*this);
  GameObject& root = t(*this);
  root.transform().setPosition(position);
  root.transform().setRotation(rotation);
  return root;
}

void World::attachComponent(GameObject& o, Component& c, int priority) {
  ++structure_;
  c.seq_ = nextComponentSeq_++;
  c.attachRank_ = c.attachRank();
  c.behaviour_ = dynamic_cast<Behaviour*>(&c);
  if (Behaviour* b = c.behaviour_) b->priority_ = priority;
  if (buildDepth_ > 0 && std::find(building_.begin(), building_.end(), &o) != building_.end()) return;
  if (o.live()) attachBatch({&o});
}

void World::attachBatch(const std::vector<GameObject*>& objects) {
  for (int rank = 0; rank < Component::kAttachRanks; ++rank) {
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

bool World::hasScene(std::string_view name) const { return scenes_.find(name) != scenes_.end(); }

void World::loadScene(std::string_view name) {
  if (!hasScene(name)) {
    Log::diag("no scene named \"" + std::string(name) + "\"");
    return;
  }
  pendingScene_ = std::string(name);
}

const std::vector<Behaviour*>& World::orderedBehaviours() {
  if (behavioursDirty_) {
    snapshot_ = behaviours_;
    behavioursDirty_ = false;
  }
  return snapshot_;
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

void World::noteResultShown() {
  if (resultShownAt_ < 0) resultShownAt_ = clock_.realTime();
}

}  // namespace ka
