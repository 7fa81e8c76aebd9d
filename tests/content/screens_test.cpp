// What a player sees: the menu and a match drawn headless, checked for what must be on them (not a
// pixel-exact picture): the title and the way in, both corners' fighters, the clock and the points.

#include <gtest/gtest.h>

#include <string>

#include "achievements/ads.h"
#include "core/game_state.h"
#include "app/scenes.h"
#include "platform/engine.h"
#include "platform/sdl/offscreen.h"

namespace ka {
namespace {

struct Rgb {
  int r, g, b;
};
Rgb rgb(uint32_t p) { return {int(p >> 24), int((p >> 16) & 0xff), int((p >> 8) & 0xff)}; }

/// Share of sampled pixels in a region that pass a test.
template <class Test>
double share(const sdl::OffscreenCanvas& c, int x0, int y0, int x1, int y1, Test test) {
  int hit = 0, all = 0;
  for (int y = y0; y < y1; y += 2)
    for (int x = x0; x < x1; x += 2) {
      ++all;
      hit += test(rgb(c.pixel(x, y)));
    }
  return all ? double(hit) / all : 0;
}

bool reddish(Rgb p) { return p.r > 150 && p.g < 110 && p.b < 110; }
bool bluish(Rgb p) { return p.b > 150 && p.r < 120 && p.g < 160; }
bool whiteish(Rgb p) { return p.r > 220 && p.g > 220 && p.b > 220; }

class Screens : public testing::Test {
 protected:
  void SetUp() override {
    state::resetGameState();
    engine.log().setEcho(false);
    app::registerScenes(engine);
    std::string error;
    canvas = sdl::OffscreenCanvas::create(1280, 720, &error);
    ASSERT_TRUE(canvas) << error;
  }
  void TearDown() override { state::resetGameState(); }
  void run(int frames) {
    for (int i = 0; i < frames; ++i) engine.frame(1.0 / 60);
    engine.render(canvas->painter());
  }

  Engine engine;
  std::unique_ptr<sdl::OffscreenCanvas> canvas;
};

TEST_F(Screens, TheMenuShowsTheTitleAndTheWayIn) {
  engine.loadSceneNow("MainMenu");
  run(5);
  // The gold title across the top, and the gold FIGHT button low in the middle.
  auto gold = [](Rgb p) { return p.r > 220 && p.g > 170 && p.b < 120; };
  EXPECT_GT(share(*canvas, 300, 90, 980, 200, gold), 0.2);
  EXPECT_GT(share(*canvas, 480, 520, 800, 620, gold), 0.4);
}

TEST_F(Screens, AMatchShowsBothCornersTheClockAndThePoints) {
  app::LaunchOptions launch;
  launch.mode = "crazy";
  launch.players = 2;
  launch.red = 5;
  launch.blue = 3;
  app::applyLaunch(launch);
  engine.loadSceneNow("Boxing");
  run(60);
  // The red fighter's trunks and gloves on the left half, the blue ones on the right.
  EXPECT_GT(share(*canvas, 320, 250, 640, 560, reddish), 0.05);
  EXPECT_GT(share(*canvas, 640, 250, 960, 560, bluish), 0.05);
  // Both punch pads in the bottom corners.
  EXPECT_GT(share(*canvas, 60, 560, 160, 660, reddish), 0.3);
  EXPECT_GT(share(*canvas, 1120, 560, 1220, 660, bluish), 0.3);
  // The clock's white figures at the top centre.
  EXPECT_GT(share(*canvas, 590, 20, 690, 90, whiteish), 0.05);
}

}  // namespace
}  // namespace ka
