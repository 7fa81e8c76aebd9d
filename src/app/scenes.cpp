/*
 * Ties scene names to the functions that build them, and turns the command line's match choices
 * into game state. A scene has to appear both in sceneNames(), which hasScene() searches, and in
 * registerScenes(). applyLaunch() writes state shared with the scenes, so it has to run before one
 * loads.
 */
#include "app/scenes.h"

#include <algorithm>

#include "app/settings.h"
#include "boxing/boxing.h"
#include "core/computer_level.h"
#include "core/game_state.h"
#include "menus/main_menu_scene.h"
#include "rigs/previews.h"
#include "testbed/testbed.h"

namespace ka::app {

const std::vector<std::string>& sceneNames() {
  static const std::vector<std::string> names = {"MainMenu", "Boxing", "Testbed"};
  return names;
}

bool hasScene(const std::string& name) {
  const auto& s = sceneNames();
  return std::find(s.begin(), s.end(), name) != s.end();
}

void registerScenes(Engine& engine) {
  const Settings settings = loadSettings(engine.store().folder());
  // The builders capture their own copies, because they run after this function's locals are gone.
  engine.registerScene("MainMenu", [art = content::MenuArt{content::previewsById<content::CharacterPreviews>()}](World& e) { content::buildMainMenu(e, art); });
  engine.registerScene("Boxing", [store = settings.store](World& e) { content::buildBoxing(e, store); });
  engine.registerScene("Testbed", content::buildTestbed);
}

std::string firstScene(const LaunchOptions& launch) { return launch.startsMatch() ? "Boxing" : "MainMenu"; }

void applyLaunch(const LaunchOptions& launch) {
  if (launch.difficulty)
    if (const auto level = parseComputerLevel(*launch.difficulty)) state::ComputerOpponent::level = *level;
  // Difficulty is not a match choice, so when given alone it is applied above and the run still
  // opens the menu.
  if (!launch.startsMatch()) return;
  // What the command line leaves out takes the menu's first choice (crazy, one player, character 1).
  state::chooseMatch(launch.mode.value_or("crazy"), launch.players.value_or(1) == 1, launch.red.value_or(1),
                     launch.blue.value_or(1));
}

}  // namespace ka::app
