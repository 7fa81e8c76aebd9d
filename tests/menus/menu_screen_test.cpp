// The menu as a player sees it, drawn headless: the title and the way in.

#include <gtest/gtest.h>

#include "kit/game_test.h"
#include "kit/screenshot.h"

namespace ka::test {
namespace {

class Screens : public GameTest {};

TEST_F(Screens, TheMenuShowsTheTitleAndTheWayIn) {
  Screenshot shot;
  ASSERT_TRUE(shot.ready());
  boot();
  engine().loadSceneNow("MainMenu");
  frame(5);
  shot.take(engine());
  // The gold title across the top, and the gold PLAY button under it in the middle.
  EXPECT_GT(shot.share(300, 110, 980, 230, goldish), 0.2);
  EXPECT_GT(shot.share(490, 345, 790, 415, goldish), 0.4);
}

}  // namespace
}  // namespace ka::test
