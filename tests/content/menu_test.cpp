// The first scene's choices reach the match as the game state the match set-up reads.

#include <gtest/gtest.h>

#include "achievements/ads.h"
#include "core/game_state.h"
#include "app/scenes.h"
#include "match/hud_controller.h"
#include "platform/engine.h"

namespace ka {
namespace {

struct Case {
  std::vector<const char*> clicks;
  bool crazy, kick, computer;
};

TEST(PlainMenu, ItsChoicesStartTheMatchAsChosen) {
  const Case cases[] = {
      {{}, true, false, true},  // the first choice: one player, crazy mode
      {{"kick", "two-player"}, true, true, false},
      {{"real"}, false, false, true},
      {{"real", "crazy", "two-player", "one-player"}, true, false, true},
  };
  for (const Case& c : cases) {
    state::resetGameState();
    Engine engine;
    engine.log().setEcho(false);
    app::registerScenes(engine);
    engine.loadSceneNow("MainMenu");
    engine.frame(1.0 / 60);
    for (const char* name : c.clicks) {
      engine.ui().queue({ControlAction::Click, name});
      engine.frame(1.0 / 60);
    }
    engine.ui().queue({ControlAction::Click, "fight"});
    engine.frame(1.0 / 60);
    EXPECT_EQ(engine.sceneName(), "Boxing");
    EXPECT_EQ(ads::crazyMode, c.crazy);
    EXPECT_EQ(ads::kickBoxing, c.kick);
    EXPECT_EQ(HUDController::SetComputerAi, c.computer);
  }
  state::resetGameState();
}

}  // namespace
}  // namespace ka
