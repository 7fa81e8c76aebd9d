#pragma once
// The match scene "Boxing" on the bench, as the command line starts it: the real engine headless,
// real Box2D, the real routines, a saved store in a fresh folder, a sound backend that lists what
// was played and a browser that lists the addresses asked for. Controls are pressed by name and
// labels read by name, as the trace shows them.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "achievements/ads.h"
#include "app/run_binary.h"
#include "core/game_state.h"
#include "app/scenes.h"
#include "control/blue_button.h"
#include "control/red_button.h"
#include "control/tiredness_bar.h"
#include "fighter/body.h"
#include "fighter/head_controller.h"
#include "fighter/leg_controller.h"
#include "fighter/limb_controller.h"
#include "match/hud_controller.h"
#include "match/real_mode.h"
#include "match/referee.h"
#include "match/timer_mode.h"
#include "platform/browser.h"
#include "platform/engine.h"
#include "platform/silent_audio.h"
#include "presentation/destroy_boom.h"

namespace ka::test {

/// A frame step that binary fractions hold exactly: 64 frames are one second on every clock.
constexpr double kDt = 1.0 / 64;
constexpr int kFps = 64;

class RulesTest : public ::testing::Test {
 protected:
  void SetUp() override { state::resetGameState(); }
  void TearDown() override {
    engine_.reset();
    save_.reset();
    state::resetGameState();
  }

  /// A new run of the app: engine, scenes, store. A fresh save folder unless `keepSave`.
  Engine& boot(uint64_t seed = 1, bool keepSave = false) {
    engine_.reset();
    log_.clear();
    if (!keepSave || !save_) save_ = std::make_unique<TempDir>();
    if (!settings.empty()) writeFile(save_->path / "settings.txt", settings);
    EngineServices s;
    auto audio = std::make_unique<RecordingAudio>();
    audio_ = audio.get();
    s.audio = std::move(audio);
    auto browser = std::make_unique<RecordingBrowser>();
    browser_ = browser.get();
    s.browser = std::move(browser);
    s.store = std::make_unique<SavedStore>(save_->path);
    s.seed = seed;
    engine_ = std::make_unique<Engine>(std::move(s));
    engine_->log().setEcho(false);
    app::registerScenes(*engine_);
    return *engine_;
  }
  /// A fresh process starts a new match as `--mode M --players N` does, and runs its first frame:
  /// the set-up has run and the fighters stand.
  void start(const std::string& mode, int players = 2, uint64_t seed = 1) {
    state::resetGameState();
    boot(seed);
    app::LaunchOptions o;
    o.mode = mode;
    o.players = players;
    app::applyLaunch(o);
    engine_->loadSceneNow("Boxing");
    frame();
  }

  void frame(int n = 1) {
    for (int i = 0; i < n; ++i) {
      engine_->frame(kDt);
      for (auto& l : engine_->log().takeFrameLines()) log_.push_back(std::move(l));
    }
  }
  void runSeconds(double s) { frame(int(s * kFps + 0.5)); }
  /// Runs frames until `done` holds, at most `limit`; true when it held.
  template <class F>
  bool runUntil(F&& done, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      frame();
    }
    return done();
  }
  /// A click on the shown control of that name, delivered in the next frame.
  void click(const std::string& control) {
    engine_->ui().queue({ControlAction::Click, control});
    frame();
  }
  void press(const std::string& control) {
    engine_->ui().queue({ControlAction::Press, control});
    frame();
  }
  void release(const std::string& control) {
    engine_->ui().queue({ControlAction::Release, control});
    frame();
  }

  Engine& engine() { return *engine_; }
  template <class T>
  T& the() {
    T* t = engine_->find<T>();
    if (!t) throw std::runtime_error("no live behaviour of the asked type");
    return *t;
  }
  HUDController& hud() { return the<HUDController>(); }
  RecordingAudio& audio() { return *audio_; }
  RecordingBrowser& browser() { return *browser_; }
  SavedStore& store() { return engine_->store(); }
  int stored(const std::string& key) { return engine_->store().get(key, 0); }
  double gameTime() const { return engine_->clock().time(); }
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

  /// The head a fighter is hit on ("LeftBoxerHead" red, "RightBoxerHead" blue).
  GameObject& head(bool red) const {
    GameObject* h = engine_->findWithTag(red ? "LeftBoxerHead" : "RightBoxerHead");
    if (!h) throw std::runtime_error("no fighter head");
    return *h;
  }
  GameObject& body(bool red) const {
    GameObject* b = engine_->findWithTag(red ? "LeftBody" : "RightBody");
    if (!b) throw std::runtime_error("no fighter body");
    return *b;
  }

  /// A touch of the blue front fist on the red head during a blue punch, as the engine delivers
  /// it after a step.
  void blueHit() {
    BlueButton::itIsKick = true;
    the<RHandController>().onContactBegin(head(true));
  }
  void redHit() {
    RedButton::itIsKick = true;
    the<HandController>().onContactBegin(head(false));
  }

  /// The names of the clips played since the last call.
  std::vector<std::string> takePlayed() {
    std::vector<std::string> out;
    for (const auto& p : audio_->played()) out.push_back(p.clip);
    audio_->clear();
    return out;
  }
  static int countOf(const std::vector<std::string>& v, const std::string& s) {
    int n = 0;
    for (const auto& x : v) n += x == s;
    return n;
  }
  /// Every game log line written so far.
  const std::vector<std::string>& log() {
    for (auto& l : engine_->log().takeFrameLines()) log_.push_back(std::move(l));
    return log_;
  }
  int logCount(const std::string& prefix) {
    int n = 0;
    for (const auto& l : log()) n += l.rfind(prefix, 0) == 0;
    return n;
  }

  /// settings.txt of the save folder, written before each boot when not empty.
  std::string settings;
  /// The save folder of the current run.
  const std::filesystem::path& saveDir() const { return save_->path; }

 private:
  std::unique_ptr<TempDir> save_;  // outlives the engine, which writes the store as it goes
  RecordingAudio* audio_ = nullptr;
  RecordingBrowser* browser_ = nullptr;
  std::unique_ptr<Engine> engine_;
  std::vector<std::string> log_;
};

}  // namespace ka::test
