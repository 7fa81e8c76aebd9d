#include "platform/frame/engine.h"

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
#include "platform/physics/box2d_world.h"
#include "platform/web/browser.h"

namespace ka {

Engine::Engine(EngineServices s) : World(std::move(s)) {
  physics_ = std::make_unique<Box2DWorld>();
  ui_ = std::make_unique<UiSystem>(*this);
}

Engine::~Engine() {
  current_ = this;
  // Tear the scene down in the same order a load does, so destroyed hooks and detaches run.
  for (auto& o : objects_)
    if (!o->destroyed_) markDestroyed(*o);
  freeDestroyed();
  routines_.sweep();
  if (store_) store_->save();
  if (current_ == this) current_ = nullptr;
}

// ---- Scenes ----

void Engine::registerScene(std::string name, SceneBuilder builder) { scenes_[std::move(name)] = std::move(builder); }

std::vector<std::string> Engine::sceneNames() const {
  std::vector<std::string> out;
  for (const auto& [n, b] : scenes_) out.push_back(n);
  return out;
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
  current_ = this;
  saveNow_ = true;  // what the scene left is saved with its end
  const std::string name = std::move(pendingScene_);
  pendingScene_.clear();
  ui_->releaseAll();
  for (auto& o : objects_) {
    if (o->destroyed_ || o->parent_) continue;
    if (!o->keep_) markDestroyed(*o);
  }
  freeDestroyed();
  physics_->resetLayers();
  ui_->clearBindings();
  scene_ = name;
  auto it = scenes_.find(name);
  BuildScope scope(*this);
  it->second(*this);
}

// ---- The frame ----

void Engine::frame(double realFrameTime, Painter* painter) {
  current_ = this;
  if (standIn_) {
    clock_.advanceRealOnly(realFrameTime);
    audio_->update(clock_.realTime());
    ui_->applyInput();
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
  ui_->applyInput();
  framePhase();
  routines_.runPass();
  routines_.sweep();
  viewCheck();
  if (painter) render(*painter);
  endOfFrame();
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
    physics_->followBodies();
    physics_->takeContacts(contacts_);
    for (const ContactBegin& c : contacts_) {
      deliverContact(c.a, c.b);
      deliverContact(c.b, c.a);
    }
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
  for (int rank = Component::kAttachRanks - 1; rank >= 0; --rank)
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

void Engine::render(Painter& painter) {
  const View view = currentView();
  const Camera* cam = mainCamera();
  painter.clear(cam ? cam->background() : Color::hex(0x101820));

  if (standIn_) {
    if (const DrawnFrame* f = standIn_->picture()) drawFrame(painter, *f, screenWidth_, screenHeight_);
  } else {
    for (const Drawable* d : drawnInOrder()) d->draw(painter, view);
  }

  ui_->draw(painter);
}

}  // namespace ka
