#pragma once
// The game's scenes, and what the command line may ask of them.

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/frame/engine.h"

namespace ka::app {

/// The match choices a command line can make, as the menu would.
struct LaunchOptions {
  std::optional<std::string> mode;  // crazy | kick | real
  std::optional<int> players;
  std::optional<int> red, blue;
  std::optional<std::string> bot;         // blue | red | both
  std::optional<std::string> difficulty;  // easy | normal | hard
  /// Any match choice at all: the run starts in the match scene.
  bool startsMatch() const { return mode || players || red || blue; }
};

/// The names of every scene of the game.
const std::vector<std::string>& sceneNames();
bool hasScene(const std::string& name);
/// Registers every scene with the engine. The settings (settings.txt in the store's folder) are
/// read here, once for the run.
void registerScenes(Engine& engine);
/// The name of every control that any scene has (built for it in an engine of its own; the game
/// state is put back to its start after), so that a script naming none of them can be refused.
std::set<std::string, std::less<>> controlNames();
/// The scene a run starts in when --scene does not say.
std::string firstScene(const LaunchOptions& launch);
/// Sets up the game state for the choices before the first scene loads.
void applyLaunch(const LaunchOptions& launch);

}  // namespace ka::app
