// The first scene's choices reach the match as the game state the match set-up reads.

#include <gtest/gtest.h>

#include "kit/game_test.h"

namespace ka::test {
namespace {

struct Case {
  std::vector<const char*> clicks;
  bool crazy, kick, computer;
};

class PlainMenu : public GameTest {};

TEST_F(PlainMenu, ItsChoicesStartTheMatchAsChosen) {
  const Case cases[] = {
      {{}, true, false, true},  // the first choice: one player, crazy mode
      {{"kick", "two-player"}, true, true, false},
      {{"real"}, false, false, true},
      {{"real", "crazy", "two-player", "one-player"}, true, false, true},
  };
  for (const Case& c : cases) {
    state::resetGameState();
    freshSave();  // a first run each time
    launch();
    for (const char* name : c.clicks) click(name);
    click("fight");
    EXPECT_EQ(engine().sceneName(), "Boxing");
    EXPECT_EQ(ads::crazyMode, c.crazy);
    EXPECT_EQ(ads::kickBoxing, c.kick);
    EXPECT_EQ(HUDController::SetComputerAi, c.computer);
  }
}

}  // namespace
}  // namespace ka::test
