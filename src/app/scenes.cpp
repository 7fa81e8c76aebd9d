#include "app/scenes.h"

#include <algorithm>

#include "app/picture_files.h"
#include "app/settings.h"
#include "boxing/boxing.h"
#include "core/computer_level.h"
#include "core/game_state.h"
#include "menus/main_menu_scene.h"
#include "platform/ui/ui.h"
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

namespace {
void registerScenes(Engine& engine, const Settings& settings) {
  engine.registerScene("MainMenu", [art = content::MenuArt{content::previewsById<content::CharacterPreviews>()}](
                                       World& e) { content::buildMainMenu(e, art); });
  engine.registerScene("Boxing", [page = settings.store.address()](World& e) { content::buildBoxing(e, page); });
  engine.registerScene("Testbed", content::buildTestbed);
}
}  // namespace

void registerScenes(Engine& engine) { registerScenes(engine, loadSettings(engine.store().folder())); }

std::set<std::string, std::less<>> controlNames() {
  std::set<std::string, std::less<>> names;
  {
    EngineServices services;
    services.pictures = std::make_unique<MediaPictureFiles>();  // so that SAVE is among them
    Engine scratch(std::move(services));
    scratch.log().setEcho(false);
    registerScenes(scratch, Settings{});
    for (const std::string& scene : sceneNames()) {
      scratch.loadSceneNow(scene);
      scratch.frame(1.0 / 60);  // what the scene's set-up adds in its first frame
      for (const auto& o : scratch.objects())
        if (o->get<Button>()) names.insert(o->name());
    }
  }
  state::resetGameState();
  return names;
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
