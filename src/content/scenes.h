#pragma once
// The game's scenes and what the command line may ask of them.

#include <optional>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/json.h"

namespace ka::content {

/// The match choices a command line can make, as the menu would.
struct LaunchOptions {
  std::optional<std::string> mode;  // crazy | kick | real
  std::optional<int> players;
  std::optional<int> red, blue;
  std::optional<std::string> bot;  // blue | red | both
  /// Any match choice at all: the run starts in the match scene.
  bool startsMatch() const { return mode || players || red || blue; }
};

struct SceneEntry {
  std::string name;
  SceneBuilder build;
};

/// Every scene of the game, by name.
const std::vector<SceneEntry>& scenes();
bool hasScene(const std::string& name);
void registerScenes(Engine& engine);
/// The scene a run starts in when --scene does not say.
std::string firstScene(const LaunchOptions& launch);
/// Sets up the game for the choices before the first scene loads.
void applyLaunch(Engine& engine, const LaunchOptions& launch);
/// What every way into a new match writes, as the menu's pages would: the mode ("crazy", "kick"
/// or "real"), the players, the characters, round 1 with the round wins to be reset, and no
/// reload request left over from an earlier match.
void chooseMatch(const std::string& mode, bool onePlayer, int red, int blue);

/// The trace's "state" and "fighters" objects.
void writeTraceState(Engine& engine, JsonWriter& json);
void writeTraceFighters(Engine& engine, JsonWriter& json);

/// The seam's own diagnostic scene.
void buildTestbed(Engine& engine);
/// The first scene of the app.
void buildMainMenu(Engine& engine);
/// The first scene's choice of players and match back to one player, crazy mode.
void resetMenuChoice();
/// The match scene.
void buildBoxing(Engine& engine);

}  // namespace ka::content
