#pragma once
// Two ways to put the fighters on the bench.
//
// MatchTest: the match scene "Boxing" as the app builds it, headless, on a save folder of its own,
// with a sound backend that records what was played. The game state is a fresh process's until a
// test sets it; the first frame runs the match set-up and spawns the fighters.
//
// LimbRig: the real engine with no scene at all, only what a test puts in it: limbs on hinges to
// fixed posts, bodies over a floor, heads in the air. The world has no gravity and the rig's
// joints enforce no limits, so a limb stays at whatever angle a test steers it to and every joint
// record a controller writes can be read back as written.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "achievements/ads.h"
#include "app/run_binary.h"
#include "core/game_state.h"
#include "app/scenes.h"
#include "control/blue_button.h"
#include "control/red_button.h"
#include "fighter/body.h"
#include "fighter/head_controller.h"
#include "fighter/leg_controller.h"
#include "fighter/limb_controller.h"
#include "match/hud_controller.h"
#include "match/timer_mode.h"
#include "platform/engine.h"
#include "platform/silent_audio.h"

namespace ka::test {

/// A frame step that binary fractions hold exactly, so sums of frames carry no rounding.
constexpr double kFrame = 1.0 / 64;
constexpr int kFramesPerSecond = 64;

/// The live behaviour of a type, or a failed test.
template <class T>
T& the(const Engine& e) {
  T* t = e.find<T>();
  if (!t) throw std::runtime_error("no live behaviour of the asked type");
  return *t;
}

class MatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    state::resetGameState();
    // A crazy match between two players, red 1 (Santa) against blue 1 (the Girl), unless a test
    // says otherwise before startMatch().
    ads::crazyMode = true;
    HUDController::LeftCharacterId = 1;
    HUDController::RightCharacterId = 1;
  }
  void TearDown() override {
    engine_.reset();
    state::resetGameState();
  }

  /// A new run of the app straight into the match, as `--mode` does: engine, scenes, store.
  Engine& boot(uint64_t seed = 1, int screenHeight = 720) {
    EngineServices s;
    auto audio = std::make_unique<RecordingAudio>();
    audio_ = audio.get();
    s.audio = std::move(audio);
    s.store = std::make_unique<SavedStore>(dir.path);
    s.seed = seed;
    s.screenHeight = screenHeight;
    engine_ = std::make_unique<Engine>(std::move(s));
    engine_->log().setEcho(false);
    app::registerScenes(*engine_);
    return *engine_;
  }
  /// Boots, loads "Boxing" and runs its first frame: the set-up has run and the fighters stand.
  void startMatch(uint64_t seed = 1, int screenHeight = 720) {
    boot(seed, screenHeight);
    engine_->loadSceneNow("Boxing");
    frame();
  }

  void frame(int n = 1, double dt = kFrame) {
    for (int i = 0; i < n; ++i) engine_->frame(dt);
  }
  void runSeconds(double s) { frame(int(std::lround(s * kFramesPerSecond))); }
  void press(const std::string& control) {
    engine_->ui().queue({ControlAction::Press, control});
    frame();
  }
  void release(const std::string& control) {
    engine_->ui().queue({ControlAction::Release, control});
    frame();
  }

  Engine& engine() { return *engine_; }
  HUDController& hud() { return the<HUDController>(*engine_); }
  RecordingAudio& audio() { return *audio_; }
  SavedStore& store() { return engine_->store(); }
  double gameTime() const { return engine_->clock().time(); }
  double realTime() const { return engine_->clock().realTime(); }

  /// The spawned fighter's root ("Left" red, "Right" blue), or nullptr.
  GameObject* fighter(bool red) const { return engine_->findWithTag(red ? "Left" : "Right"); }
  GameObject& body(bool red) const {
    GameObject* b = engine_->findWithTag(red ? "LeftBody" : "RightBody");
    if (!b) throw std::runtime_error("no fighter body");
    return *b;
  }
  /// Moves a fighter's body so its horizontal position reads exactly x (only while paused does it
  /// stay there).
  void placeBody(bool red, float x) {
    Transform& t = body(red).transform();
    t.setPosition(Vec2{x, t.position().y});
  }

  /// The punch sounds played since the last call, by clip name.
  std::vector<std::string> takePunchSounds() {
    std::vector<std::string> out;
    for (const auto& p : audio_->played())
      if (p.clip.rfind("punch", 0) == 0 || p.clip == "decoy") out.push_back(p.clip);
    audio_->clear();
    return out;
  }
  /// The game's log lines since the last call.
  std::vector<std::string> takeLog() { return engine_->log().takeFrameLines(); }

  TempDir dir;  // outlives the engine, which writes the store as it goes

 private:
  RecordingAudio* audio_ = nullptr;
  std::unique_ptr<Engine> engine_;
};

/// The four fist limbs of one fighter, in the order a release commands them.
struct Fists {
  LimbJoint* hand;
  LimbJoint* arm;
  LimbJoint* backHand;
  LimbJoint* backArm;
  std::vector<LimbJoint*> all() const { return {hand, arm, backHand, backArm}; }
};
inline Fists fistsOf(const Engine& e, bool red) {
  if (red) return {&the<HandController>(e), &the<ArmController>(e), &the<BackHandController>(e), &the<BackArmController>(e)};
  return {&the<RHandController>(e), &the<RArmController>(e), &the<RBackHandController>(e), &the<RBackArmController>(e)};
}

/// A limb on the bench: the post it is hinged to, the limb and the hinge.
struct BenchLimb {
  GameObject* post;
  GameObject* limb;
  HingeJoint* hinge;
};

/// A bench with no scene: posts, limbs, bodies and heads put in by each test.
class LimbRig : public ::testing::Test {
 protected:
  using Limb = BenchLimb;
  void SetUp() override {
    state::resetGameState();
    engine_ = std::make_unique<Engine>();
    engine_->log().setEcho(false);
    engine_->physics().setGravity({0, 0});
  }
  void TearDown() override {
    engine_.reset();
    state::resetGameState();
  }

  Engine& engine() { return *engine_; }
  void frame(int n = 1, double dt = kFrame) {
    for (int i = 0; i < n; ++i) engine_->frame(dt);
  }
  /// A frame in which nothing moves and game time stands still: only the per-frame hooks run.
  void stillFrame() {
    Clock& c = engine_->clock();
    const double scale = c.timeScale();
    c.setTimeScale(0);
    engine_->frame(kFrame);
    c.setTimeScale(scale);
  }

  /// One limb on a hinge to a fixed post of its own, with the controller C on it. The joint's
  /// scene values are `scene`; the limb stays put (no gravity, limits not enforced).
  template <class C>
  std::pair<C*, Limb> addLimb(HingeDef scene) {
    const float x = 10.0f * float(limbs_++);  // apart, so no two limbs touch
    GameObject& post = engine_->create("post");
    post.transform().setPosition(Vec2{x, 0});
    post.add<RigidBody>(BodyDef{.type = BodyType::Static});
    GameObject& limb = engine_->create("limb");
    limb.transform().setPosition(Vec2{x, 0});
    limb.add<RigidBody>(BodyDef{.angularDamping = 0});
    limb.add<Collider>(ColliderDef::circle(0.5f));
    scene.useLimits = false;
    scene.limitTorque = 0;
    scene.referenceAngle = 0;
    HingeJoint& h = limb.add<HingeJoint>(*post.get<RigidBody>(), scene);
    C& c = limb.add<C>();
    return {&c, Limb{&post, &limb, &h}};
  }

  /// Turns the limb (and if need be its post, by whole degrees) until the joint reads exactly
  /// `angle`: degrees go through float radians both ways, so the plain opposite rotation can read
  /// a hair off, and thresholds are tested at exactly their value.
  static void steer(const Limb& l, float angle) {
    constexpr float kUp = std::numeric_limits<float>::infinity();
    for (int p = 0; p < 60; ++p) {
      l.post->transform().setRotation(float(p));
      float r = float(p) - angle;
      for (int i = 0; i < 16; ++i) {
        l.limb->transform().setRotation(r);
        l.limb->get<RigidBody>()->setAngularVelocity(0);
        const float got = l.hinge->jointAngle();
        if (got == angle) return;
        r = std::nextafter(r, got < angle ? -kUp : kUp);
      }
    }
    ADD_FAILURE() << "cannot steer the joint to exactly " << angle;
  }
  /// Turns the limb to about `angle`, clear of any threshold.
  static void steerNear(const Limb& l, float angle) {
    l.post->transform().setRotation(0);
    l.limb->transform().setRotation(-angle);
    l.limb->get<RigidBody>()->setAngularVelocity(0);
    ASSERT_NEAR(l.hinge->jointAngle(), angle, 1e-3f);
  }

 private:
  std::unique_ptr<Engine> engine_;
  int limbs_ = 0;
};

}  // namespace ka::test
