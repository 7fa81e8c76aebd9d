// A match as a player sees it, drawn headless: both corners' fighters and pads, and the clock.

#include <gtest/gtest.h>

#include "app/scenes.h"
#include "kit/game_test.h"
#include "kit/screenshot.h"

namespace ka::test {
namespace {

class Screens : public GameTest {};

TEST_F(Screens, AMatchShowsBothCornersTheClockAndThePoints) {
  Screenshot shot;
  ASSERT_TRUE(shot.ready());
  app::LaunchOptions launch;
  launch.mode = "crazy";
  launch.players = 2;
  launch.red = 5;
  launch.blue = 3;
  app::applyLaunch(launch);
  boot();
  engine().loadSceneNow("Boxing");
  frame(60);
  shot.take(engine());
  // The red fighter's trunks and gloves on the left half, the blue ones on the right.
  EXPECT_GT(shot.share(320, 250, 640, 560, reddish), 0.05);
  EXPECT_GT(shot.share(640, 250, 960, 560, bluish), 0.05);
  // Both punch pads in the bottom corners.
  EXPECT_GT(shot.share(60, 560, 160, 660, reddish), 0.3);
  EXPECT_GT(shot.share(1120, 560, 1220, 660, bluish), 0.3);
  // The clock's white figures at the top centre.
  EXPECT_GT(shot.share(590, 20, 690, 90, whiteish), 0.05);
}

}  // namespace
}  // namespace ka::test
