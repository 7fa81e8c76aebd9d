#pragma once
// The game as a player's device runs it, headless: the real engine with every scene of the game,
// the first scene loaded, a saved store in a fresh folder and a sound backend that records what
// was played. A restart throws the engine away and starts a new one on the same folder, as a new
// run of the app would.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "achievements/ads.h"
#include "app/run_binary.h"
#include "core/game_state.h"
#include "app/scenes.h"
#include "core/saved_keys.h"
#include "platform/engine.h"
#include "platform/silent_audio.h"

namespace ka::test {

/// A frame step that binary fractions hold exactly, so "three real seconds later" falls on a frame
/// boundary in both the engine's doubles and the wait's floats, with no rounding either way.
constexpr double kStep = 1.0 / 64;
constexpr int kPerSecond = 64;

/// The scalar members of the flat JSON object under `"key":{` in `text` (the trace's "state"),
/// each value as written.
inline std::map<std::string, std::string> flatObject(const std::string& text, const std::string& key) {
  std::map<std::string, std::string> out;
  const std::string open = "\"" + key + "\":{";
  size_t i = text.find(open);
  if (i == std::string::npos) return out;
  i += open.size();
  while (i < text.size() && text[i] != '}') {
    const size_t nameEnd = text.find('"', i + 1);
    const std::string name = text.substr(i + 1, nameEnd - i - 1);
    size_t end = nameEnd + 2;
    while (end < text.size() && text[end] != ',' && text[end] != '}') ++end;
    out[name] = text.substr(nameEnd + 2, end - nameEnd - 2);
    i = text[end] == ',' ? end + 1 : end;
  }
  return out;
}

class GameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    state::resetGameState();
    boot();
  }

  /// A new run of the app on the save folder: the first scene is loaded and has had its first
  /// frame, so the book has loaded the earned list and made its king check.
  void boot() {
    EngineServices s;
    auto audio = std::make_unique<RecordingAudio>();
    audio_ = audio.get();
    s.audio = std::move(audio);
    s.store = std::make_unique<SavedStore>(dir.path);
    engine_ = std::make_unique<Engine>(std::move(s));
    engine_->log().setEcho(false);
    app::registerScenes(*engine_);
    engine_->loadSceneNow("MainMenu");
    frame();
  }
  /// The app quits (the store is written at exit) and starts again on the same folder. The game
  /// state is process-wide, so a new process starts it afresh.
  void restart() {
    log();
    engine_.reset();
    state::resetGameState();
    boot();
  }
  /// The app quits, the save file is replaced by one written by hand (as a player or a tool may),
  /// and the app starts again on it.
  void restartWith(const std::vector<std::pair<std::string, int>>& entries) {
    log();
    engine_.reset();
    std::map<std::string, int> sorted(entries.begin(), entries.end());
    std::string text;
    for (const auto& [k, v] : sorted) text += k + "\t" + std::to_string(v) + "\n";
    writeFile(dir / SavedStore::kFileName, text);
    state::resetGameState();
    boot();
  }
  /// The earned keys of these ids, for hand-written stores.
  static std::vector<std::pair<std::string, int>> earned(std::initializer_list<int> ids) {
    std::vector<std::pair<std::string, int>> out;
    for (int id : ids) out.emplace_back(keys::achievement(id), 1);
    return out;
  }

  void frame(int n = 1) {
    for (int i = 0; i < n; ++i) engine_->frame(kStep);
  }
  void runSeconds(double seconds) { frame(int(seconds * kPerSecond + 0.5)); }
  /// Runs frames up to the last one before the real clock reads `t`: the next frame is at `t`.
  void runToJustBefore(double t) {
    while (now() + kStep < t - kStep / 2) frame();
  }

  Engine& engine() { return *engine_; }
  ads& book() {
    ads* b = engine_->find<ads>();
    EXPECT_NE(b, nullptr) << "no achievement book";
    return *b;
  }
  SavedStore& store() { return engine_->store(); }
  RecordingAudio& audio() { return *audio_; }
  double now() const { return engine_->clock().realTime(); }

  /// The live notifications, oldest first.
  std::vector<AchNotification*> notifications() const { return engine_->findAll<AchNotification>(); }
  /// The game's log lines since the start or the last clearLog(), whether written in a frame or
  /// by a call between frames.
  const std::vector<std::string>& log() {
    for (auto& l : engine_->log().takeFrameLines()) log_.push_back(std::move(l));
    return log_;
  }
  void clearLog() {
    log();
    log_.clear();
  }
  int logCount(const std::string& line) {
    int n = 0;
    for (const auto& l : log())
      if (l == line) ++n;
    return n;
  }

  /// The ids that an action newly earned, in id order, and how many notifications it brought.
  struct Awarded {
    std::vector<int> ids;
    size_t notifications = 0;
  };
  template <class F>
  Awarded awardedBy(F&& action) {
    const auto before = book().boolList;
    const size_t shown = notifications().size();
    action();
    Awarded a;
    for (int id = 0; id < ads::kAchievements; ++id)
      if (book().boolList[size_t(id)] != before[size_t(id)]) a.ids.push_back(id);
    a.notifications = notifications().size() - shown;
    return a;
  }

  TempDir dir;  // outlives the engine, which writes the store as it goes

 private:
  std::vector<std::string> log_;
  RecordingAudio* audio_ = nullptr;
  std::unique_ptr<Engine> engine_;
};

}  // namespace ka::test
