#pragma once
// The game as a player's device runs it, headless: the real engine with every scene of the game,
// real Box2D and the real routines, a saved store in a folder of the test's own, a sound backend
// that lists what was played and a browser that lists the addresses asked for. A restart throws
// the engine away and starts a new one on the same folder, as a new run of the app would.
// Controls are pressed and clicked by name and labels read by name, as the trace shows them.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "achievements/ads.h"
#include "app/picture_files.h"
#include "app/scenes.h"
#include "control/blue_button.h"
#include "control/red_button.h"
#include "control/tiredness_bar.h"
#include "core/game_state.h"
#include "core/saved_keys.h"
#include "core/side.h"
#include "fighter/body.h"
#include "fighter/head_controller.h"
#include "fighter/leg_controller.h"
#include "fighter/limb_controller.h"
#include "kit/files.h"
#include "kit/frame.h"
#include "kit/sides.h"
#include "match/hud_controller.h"
#include "match/real_mode.h"
#include "match/referee.h"
#include "match/timer_mode.h"
#include "platform/audio/silent_audio.h"
#include "platform/frame/engine.h"
#include "platform/physics/physics.h"
#include "platform/ui/ui.h"
#include "platform/web/browser.h"
#include "presentation/destroy_boom.h"

namespace ka::test {

/// The live behaviour of a type, or a failed test.
template <class T>
T& the(const Engine& e) {
  T* t = e.find<T>();
  if (!t) throw std::runtime_error("no live behaviour of the asked type");
  return *t;
}

/// The four fist limbs of one fighter, in the order a release commands them.
struct Fists {
  LimbJoint* hand;
  LimbJoint* arm;
  LimbJoint* backHand;
  LimbJoint* backArm;
  std::vector<LimbJoint*> all() const { return {hand, arm, backHand, backArm}; }
};
inline Fists fistsOf(const Engine& e, Side s) {
  if (s == Side::Red)
    return {&the<HandController>(e), &the<ArmController>(e), &the<BackHandController>(e), &the<BackArmController>(e)};
  return {&the<RHandController>(e), &the<RArmController>(e), &the<RBackHandController>(e), &the<RBackArmController>(e)};
}

class GameTest : public ::testing::Test {
 protected:
  void SetUp() override { state::resetGameState(); }
  void TearDown() override {
    engine_.reset();
    state::resetGameState();
  }

  // ---- Runs of the app ----

  /// A new run of the app on the test's save folder, the game state as the test left it: engine,
  /// scenes and store, no scene loaded yet. settings.txt is written first when `settings` is set.
  Engine& boot(uint64_t seed = 1, int screenHeight = 720) {
    engine_.reset();  // the app quits first: its store is written at exit
    log_.clear();
    taken_ = 0;
    // The run before ends first: one copy of the game owns a save folder at a time.
    engine_.reset();
    if (!save_) save_ = std::make_unique<TempDir>();
    if (!settings.empty()) writeFile(save_->path / "settings.txt", settings);
    EngineServices s;
    auto audio = std::make_unique<RecordingAudio>();
    audio_ = audio.get();
    s.audio = std::move(audio);
    auto browser = std::make_unique<RecordingBrowser>();
    browser_ = browser.get();
    s.browser = std::move(browser);
    s.store = std::make_unique<SavedStore>(save_->path);
    s.pictures =
        std::make_unique<app::MediaPictureFiles>(picturesFolder.empty() ? save_->path / "Pictures" : picturesFolder);
    s.seed = seed;
    s.screenHeight = screenHeight;
    engine_ = std::make_unique<Engine>(std::move(s));
    engine_->log().setEcho(false);
    app::registerScenes(*engine_);
    return *engine_;
  }
  /// A run as a player starts the app: the first scene is loaded and has had its first frame, so
  /// the book has loaded the earned list and made its king check.
  void launch() {
    boot();
    engine_->loadSceneNow("MainMenu");
    frame();
  }
  /// The app quits and starts again on the same folder. The game state is process-wide, so a
  /// new process starts it afresh.
  void restart() {
    engine_.reset();
    state::resetGameState();
    launch();
  }
  /// The app quits, the save file is replaced by one written by hand (as a player or a tool may),
  /// and the app starts again on it.
  void restartWith(const std::vector<std::pair<std::string, int>>& entries) {
    engine_.reset();
    writeFile(saveDir() / SavedStore::kFileName, storeText({entries.begin(), entries.end()}));
    state::resetGameState();
    launch();
  }
  /// The earned keys of these ids, for hand-written stores.
  static std::vector<std::pair<std::string, int>> earned(std::initializer_list<int> ids) {
    std::vector<std::pair<std::string, int>> out;
    for (int id : ids) out.emplace_back(keys::achievement(id), 1);
    return out;
  }
  /// Another device: the next boot finds an empty save folder.
  void freshSave() {
    engine_.reset();
    save_ = std::make_unique<TempDir>();
  }
  /// The save folder of the current run.
  const std::filesystem::path& saveDir() {
    if (!save_) save_ = std::make_unique<TempDir>();
    return save_->path;
  }

  // ---- Matches ----

  /// The game state of a crazy match between two players, red 1 (Santa) against blue 1 (the
  /// Girl); a test changes it as it likes before startMatch().
  static void presetMatch() {
    ads::crazyMode = true;
    HUDController::LeftCharacterId = 1;
    HUDController::RightCharacterId = 1;
  }
  /// A new run straight into the match scene on the game state as it stands, and its first
  /// frame: the set-up has run and the fighters stand.
  void startMatch(uint64_t seed = 1, int screenHeight = 720) {
    boot(seed, screenHeight);
    engine_->loadSceneNow("Boxing");
    frame();
  }
  /// A fresh process on a fresh device starts a new match as `--mode M --players N` does, and
  /// runs its first frame.
  void start(const std::string& mode, int players = 2, uint64_t seed = 1) {
    engine_.reset();
    state::resetGameState();
    freshSave();
    boot(seed);
    app::LaunchOptions o;
    o.mode = mode;
    o.players = players;
    app::applyLaunch(o);
    engine_->loadSceneNow("Boxing");
    frame();
  }

  // ---- Frames ----

  void frame(int n = 1, double dt = kFrame) {
    for (int i = 0; i < n; ++i) {
      engine_->frame(dt);
      collectLog();
    }
  }
  void runSeconds(double seconds) { frame(int(std::lround(seconds * kFramesPerSecond))); }
  /// Runs frames until `done` holds, at most `limit`; true when it held.
  template <class F>
  bool runUntil(F&& done, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      frame();
    }
    return done();
  }
  /// Runs frames up to the last one before the real clock reads `t`: the next frame is at `t`.
  void runToJustBefore(double t) {
    while (realTime() + kFrame < t - kFrame / 2) frame();
  }

  // ---- Controls, by name, each delivered in the next frame ----

  void press(const std::string& control) {
    engine_->ui().queue({ControlAction::Press, control});
    frame();
  }
  void release(const std::string& control) {
    engine_->ui().queue({ControlAction::Release, control});
    frame();
  }
  void click(const std::string& control) {
    engine_->ui().queue({ControlAction::Click, control});
    frame();
  }
  /// A key pressed in one frame and let go in the next, as a keyboard or pad brings it.
  void key(const std::string& name) {
    engine_->ui().keyDown(name);
    frame();
    engine_->ui().keyUp(name);
    frame();
  }

  // ---- What the run holds ----

  Engine& engine() { return *engine_; }
  template <class T>
  T& the() const {
    return test::the<T>(*engine_);
  }
  HUDController& hud() const { return the<HUDController>(); }
  ads& book() {
    ads* b = engine_->find<ads>();
    EXPECT_NE(b, nullptr) << "no achievement book";
    return *b;
  }
  SavedStore& store() { return engine_->store(); }
  int stored(const std::string& key) { return engine_->store().get(key, 0); }
  RecordingAudio& audio() { return *audio_; }
  RecordingBrowser& browser() { return *browser_; }
  double gameTime() const { return engine_->clock().time(); }
  double realTime() const { return engine_->clock().realTime(); }
  double timeScale() const { return engine_->clock().timeScale(); }

  /// The text of the shown label of that name, or nothing when none is shown.
  std::optional<std::string> label(const std::string& name) const {
    for (const auto& o : engine_->objects())
      if (o->name() == name && o->live())
        if (const Label* l = o->get<Label>()) return l->text();
    return std::nullopt;
  }
  /// The live control of that name, or nullptr when none is shown.
  Button* control(const std::string& name) const { return engine_->ui().control(name); }
  bool shown(const std::string& name) const { return control(name) != nullptr; }
  bool usable(const std::string& name) const {
    Button* b = control(name);
    return b && b->interactable();
  }
  static bool visible(const Ref<GameObject>& o) { return o && o->live(); }

  /// The live notifications, oldest first.
  std::vector<AchNotification*> notifications() const { return engine_->findAll<AchNotification>(); }

  /// The ids that an action newly earned, in id order, and how many notifications it brought.
  struct Awarded {
    std::vector<int> ids;
    size_t notifications = 0;
  };
  template <class F>
  Awarded awardedBy(F&& action) {
    const auto before = book().boolList;
    const size_t shownBefore = notifications().size();
    action();
    Awarded a;
    for (int id = 0; id < ads::kAchievements; ++id)
      if (book().boolList[size_t(id)] != before[size_t(id)]) a.ids.push_back(id);
    a.notifications = notifications().size() - shownBefore;
    return a;
  }

  // ---- The fighters ----

  /// A fighter's root ("Left" red, "Right" blue), or nullptr.
  GameObject* fighter(Side s) const { return engine_->findWithTag(s == Side::Red ? "Left" : "Right"); }
  GameObject& body(Side s) const { return tagged(s == Side::Red ? "LeftBody" : "RightBody"); }
  /// The head a fighter is hit on.
  GameObject& head(Side s) const { return tagged(s == Side::Red ? "LeftBoxerHead" : "RightBoxerHead"); }
  Fists fists(Side s) const { return fistsOf(*engine_, s); }
  /// Moves a fighter's body so its horizontal position reads exactly x (only while paused does it
  /// stay there).
  void placeBody(Side s, float x) const {
    Transform& t = body(s).transform();
    t.setPosition(Vec2{x, t.position().y});
  }
  /// The front fist's hand of a side: the one hit() and drawBack() use.
  HandLimb& frontHand(Side s) const {
    return s == Side::Blue ? static_cast<HandLimb&>(the<RHandController>())
                           : static_cast<HandLimb&>(the<HandController>());
  }
  /// A touch of the attacker's front fist on the other head during its punch, as the engine
  /// delivers it after a step: the glove came at the head at a punch's speed in the step before.
  void hit(Side attacker) {
    HandLimb& hand = frontHand(attacker);
    (attacker == Side::Blue ? BlueButton::itIsKick : RedButton::itIsKick) = true;
    throwAt(hand, head(other(attacker)));
    hand.onContactBegin(head(other(attacker)));
  }
  /// Runs frames until the attacker's front fist, which hit() uses, is back in its guard and may
  /// score again; false if it is not within a second.
  bool drawBack(Side attacker) {
    HandLimb& hand = frontHand(attacker);
    return runUntil([&] { return hand.drawnBack(); }, kFramesPerSecond);
  }
  /// Lets a hand see its glove, or a leg its boot, coming at a head at a punch's speed in the step
  /// before a touch.
  template <class Limb>
  static void throwAt(Limb& limb, GameObject& target, float speed = kThrown) {
    RigidBody& rb = *limb.gameObject().template get<RigidBody>();
    const Vec2 v = rb.velocity();
    const float w = rb.angularVelocity();
    const Vec2 d = target.transform().position() - rb.position();
    const float n = std::sqrt(d.x * d.x + d.y * d.y);
    // At that speed relative to the head, however the head moves.
    const RigidBody* skull = target.get<RigidBody>();
    const Vec2 headSpeed = skull ? skull->velocity() : Vec2{};
    rb.setAngularVelocity(0);
    rb.setVelocity(headSpeed + (n > 0 ? Vec2{d.x / n * speed, d.y / n * speed} : Vec2{}));
    limb.onStep();
    // Seen, not kept: the limb goes on as it was.
    rb.setVelocity(v);
    rb.setAngularVelocity(w);
  }
  /// A thrown punch's glove, or a kick's boot, touching a head.
  template <class Limb>
  static void touch(Limb& limb, GameObject& target) {
    throwAt(limb, target);
    limb.onContactBegin(target);
  }
  /// A thrown punch's speed at the head.
  static constexpr float kThrown = 40;

  // ---- Sound ----

  /// The names of the clips played since the last call.
  std::vector<std::string> takePlayed() {
    std::vector<std::string> out;
    for (const auto& p : audio_->played()) out.push_back(p.clip);
    audio_->clear();
    return out;
  }
  /// The punch sounds played since the last call (or takePlayed()), by clip name.
  std::vector<std::string> takePunchSounds() {
    std::vector<std::string> out;
    for (const auto& clip : takePlayed())
      if (clip.rfind("punch", 0) == 0 || clip == "decoy") out.push_back(clip);
    return out;
  }
  /// How many of the clips are a landing: every kind and pitch of the hit sound is named "hit...".
  static int hitsAmong(const std::vector<std::string>& v) {
    int n = 0;
    for (const auto& x : v) n += x.rfind("hit", 0) == 0;
    return n;
  }
  static int countOf(const std::vector<std::string>& v, const std::string& s) {
    int n = 0;
    for (const auto& x : v) n += x == s;
    return n;
  }

  // ---- The log ----

  /// The game's log lines of this run since it booted or the last clearLog(), whether written in
  /// a frame or by a call between frames.
  const std::vector<std::string>& log() {
    collectLog();
    return log_;
  }
  /// The lines since the last call.
  std::vector<std::string> takeLog() {
    collectLog();
    std::vector<std::string> out(log_.begin() + std::ptrdiff_t(taken_), log_.end());
    taken_ = log_.size();
    return out;
  }
  void clearLog() {
    collectLog();
    log_.clear();
    taken_ = 0;
  }
  /// How many lines read exactly `line`.
  int logCount(const std::string& line) {
    int n = 0;
    for (const auto& l : log()) n += l == line;
    return n;
  }
  /// How many lines start with `prefix`.
  int logCountStarting(const std::string& prefix) {
    int n = 0;
    for (const auto& l : log()) n += l.rfind(prefix, 0) == 0;
    return n;
  }

  /// settings.txt of the save folder, written before each boot when not empty.
  std::string settings;
  /// Where kept replays go from the next boot on; empty: "Pictures" in the save folder (made
  /// when the first one is kept).
  std::filesystem::path picturesFolder;

 private:
  GameObject& tagged(const char* tag) const {
    GameObject* o = engine_->findWithTag(tag);
    if (!o) throw std::runtime_error(std::string("no object tagged ") + tag);
    return *o;
  }
  void collectLog() {
    if (!engine_) return;
    for (auto& l : engine_->log().takeFrameLines()) log_.push_back(std::move(l));
  }

  std::unique_ptr<TempDir> save_;  // outlives the engine, which writes the store as it goes
  RecordingAudio* audio_ = nullptr;
  RecordingBrowser* browser_ = nullptr;
  std::unique_ptr<Engine> engine_;
  std::vector<std::string> log_;
  size_t taken_ = 0;
};

}  // namespace ka::test
