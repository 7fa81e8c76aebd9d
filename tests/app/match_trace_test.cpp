// The app started straight into a match, headless, as a player or a tool would: the fighters in
// every frame of the trace, both bots punching, and a screenshot of the match.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "kit/files.h"
#include "kit/run_game.h"
#include "kit/trace.h"

namespace ka::test {
namespace {

float distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

TEST(AppMatch, TwoBotsInAKickMatchShowBothFightersInEveryFrame) {
  for (int seed : {3, 8}) {
    SCOPED_TRACE(seed);
    TempDir dir;
    const RunResult r =
        runGame({"--headless", "--mode", "kick", "--players", "2", "--bot", "both", "--frames", "600", "--seed",
                 std::to_string(seed), "--trace", (dir / "t.jsonl").string(), "--save-dir", (dir / "save").string()});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto trace = readTrace(dir / "t.jsonl");
    ASSERT_EQ(trace.size(), 600u);

    // The set-up draws the arena in the first frame and says so.
    const auto state = trace[0].state();
    const auto firstLog = trace[0].log();
    ASSERT_FALSE(firstLog.empty());
    EXPECT_EQ(firstLog[0], "levelId = " + state.at("HUDController.levelId"));
    EXPECT_EQ(state.at("ads.kickBoxing"), "true");
    EXPECT_EQ(state.at("HUDController.SetComputerAi"), "false");

    struct Range {
      float lo = 1e9f, hi = -1e9f;
      void add(float v) { lo = std::min(lo, v), hi = std::max(hi, v); }
    };
    for (Side side : {Side::Red, Side::Blue}) {
      SCOPED_TRACE(sideName(side));
      Range fistReach, backFistReach, footHeight;
      int upright = 0, punching = 0;
      const std::string flag = side == Side::Red ? "RedButton.itIsKick" : "BlueButton.itIsKick";
      for (size_t i = 0; i < trace.size(); ++i) {
        const std::optional<TracedFighter> f = trace[i].fighter(side);
        ASSERT_TRUE(f) << "frame " << i;
        fistReach.add(distance(f->fist, f->body));
        backFistReach.add(distance(f->backFist, f->body));
        footHeight.add(f->foot.y - f->body.y);
        upright += std::abs(f->rotation) < 60;
        punching += trace[i].flag(flag);
      }
      // The bot's presses swing both fists out and back and kick with the leg.
      EXPECT_GT(fistReach.hi - fistReach.lo, 2);
      EXPECT_GT(backFistReach.hi - backFistReach.lo, 2);
      EXPECT_GT(footHeight.hi - footHeight.lo, 2);
      EXPECT_GT(punching, 60);
      EXPECT_LT(punching, 540);
      // A grounded body stands back up through a barrage.
      EXPECT_GE(upright, 540);
    }
  }
}

TEST(AppMatch, AOnePlayerMatchEndsInAScreenshotOfBothFighters) {
  TempDir dir;
  const auto shot = dir / "m.png";
  const RunResult r = runGame({"--headless", "--mode", "crazy", "--players", "1", "--blue", "3", "--red", "5",
                               "--frames", "600", "--seed", "1", "--screenshot", shot.string(), "--trace",
                               (dir / "t.jsonl").string(), "--save-dir", (dir / "save").string()});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string png = readFile(shot);
  ASSERT_GT(png.size(), 1000u);
  EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  auto be32 = [&](size_t at) {
    return uint32_t(uint8_t(png[at])) << 24 | uint32_t(uint8_t(png[at + 1])) << 16 |
           uint32_t(uint8_t(png[at + 2])) << 8 | uint32_t(uint8_t(png[at + 3]));
  };
  EXPECT_EQ(be32(16), 1280u);
  EXPECT_EQ(be32(20), 720u);
  // Both fighters are in the arena in the frame drawn, and blue, the player's side, wrote its key.
  const auto trace = readTrace(dir / "t.jsonl");
  ASSERT_EQ(trace.size(), 600u);
  for (Side side : {Side::Red, Side::Blue}) {
    const std::optional<TracedFighter> f = trace.back().fighter(side);
    ASSERT_TRUE(f) << sideName(side);
    EXPECT_LT(std::abs(f->body.x), 42) << sideName(side);
  }
  EXPECT_NE(readFile(dir / "save" / "store.txt").find("3Boxer\t1\n"), std::string::npos);
  EXPECT_EQ(readFile(dir / "save" / "store.txt").find("5Boxer"), std::string::npos);
}

}  // namespace
}  // namespace ka::test
