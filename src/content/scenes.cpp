#include "content/scenes.h"

#include <algorithm>

#include "content/game_state.h"

namespace ka::content {

const std::vector<SceneEntry>& scenes() {
  static const std::vector<SceneEntry> list = {
      {"MainMenu", buildMainMenu},
      {"Testbed", buildTestbed},
  };
  return list;
}

bool hasScene(const std::string& name) {
  const auto& s = scenes();
  return std::any_of(s.begin(), s.end(), [&](const SceneEntry& e) { return e.name == name; });
}

void registerScenes(Engine& engine) {
  for (const SceneEntry& s : scenes()) engine.registerScene(s.name, s.build);
}

std::string firstScene(const LaunchOptions&) { return "MainMenu"; }

void applyLaunch(Engine&, const LaunchOptions&) {}

void beforeFrame(Engine&, const LaunchOptions&) {}

void writeTraceState(Engine&, JsonWriter& json) { writeGameState(json); }

void writeTraceFighters(Engine&, JsonWriter& json) { json.beginObject().endObject(); }

}  // namespace ka::content
