// The app started straight into a match, headless, as a player or a tool would: the fighters in
// every frame of the trace, both bots punching, and a screenshot of the match.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game_fixture.h"

namespace ka::test {
namespace {

struct FighterFrame {
  float x, y, rotation;
  float head[2], fist[2], backFist[2], foot[2];
};

/// Reads `"key":[n,n,...]` at `at` in `text`, moving past it.
bool numbers(const std::string& text, size_t& at, const std::string& key, float* out, int n) {
  const std::string open = "\"" + key + "\":[";
  if (text.compare(at, open.size(), open) != 0) return false;
  at += open.size();
  for (int i = 0; i < n; ++i) {
    size_t used = 0;
    out[i] = std::stof(text.substr(at), &used);
    at += used;
    if (text[at] != (i + 1 < n ? ',' : ']')) return false;
    ++at;
  }
  return true;
}

/// The fighter of one side in a trace line, in the trace's order of fields, or false when it is
/// not there as the trace promises.
bool fighterIn(const std::string& line, const char* side, FighterFrame& f) {
  const size_t fighters = line.find("\"fighters\":{");
  if (fighters == std::string::npos) return false;
  const std::string open = "\"" + std::string(side) + "\":{";
  size_t at = line.find(open, fighters);
  if (at == std::string::npos) return false;
  at += open.size();
  float body[3];
  auto comma = [&] { return line[at++] == ','; };
  return numbers(line, at, "body", body, 3) && comma() && numbers(line, at, "head", f.head, 2) && comma() &&
         numbers(line, at, "fist", f.fist, 2) && comma() && numbers(line, at, "backFist", f.backFist, 2) && comma() &&
         numbers(line, at, "foot", f.foot, 2) && line[at] == '}' &&
         (f.x = body[0], f.y = body[1], f.rotation = body[2], true);
}

float distance(const float a[2], float x, float y) { return std::hypot(a[0] - x, a[1] - y); }

TEST(AppMatch, TwoBotsInAKickMatchShowBothFightersInEveryFrame) {
  for (int seed : {3, 8}) {
    SCOPED_TRACE(seed);
    TempDir dir;
    const RunResult r = runGame({"--headless", "--mode", "kick", "--players", "2", "--bot", "both", "--frames", "600",
                                 "--seed", std::to_string(seed), "--trace", (dir / "t.jsonl").string(), "--save-dir",
                                 (dir / "save").string()});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto trace = lines(readFile(dir / "t.jsonl"));
    ASSERT_EQ(trace.size(), 600u);

    // The set-up draws the arena in the first frame and says so.
    const auto state = flatObject(trace[0], "state");
    EXPECT_NE(trace[0].find("\"log\":[\"levelId = " + state.at("HUDController.levelId") + "\""), std::string::npos);
    EXPECT_EQ(state.at("ads.kickBoxing"), "true");
    EXPECT_EQ(state.at("HUDController.SetComputerAi"), "false");

    struct Range {
      float lo = 1e9f, hi = -1e9f;
      void add(float v) { lo = std::min(lo, v), hi = std::max(hi, v); }
    };
    for (const char* side : {"red", "blue"}) {
      SCOPED_TRACE(side);
      Range fistReach, backFistReach, footHeight;
      int upright = 0, punching = 0;
      const std::string flag = std::string(side) == "red" ? "RedButton.itIsKick" : "BlueButton.itIsKick";
      for (size_t i = 0; i < trace.size(); ++i) {
        FighterFrame f{};
        ASSERT_TRUE(fighterIn(trace[i], side, f)) << "frame " << i;
        fistReach.add(distance(f.fist, f.x, f.y));
        backFistReach.add(distance(f.backFist, f.x, f.y));
        footHeight.add(f.foot[1] - f.y);
        upright += std::abs(f.rotation) < 60;
        punching += flatObject(trace[i], "state")[flag] == "true";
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
  const RunResult r = runGame({"--headless", "--mode", "crazy", "--players", "1", "--blue", "3", "--red", "5", "--frames",
                               "600", "--seed", "1", "--screenshot", shot.string(), "--trace", (dir / "t.jsonl").string(),
                               "--save-dir", (dir / "save").string()});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string png = readFile(shot);
  ASSERT_GT(png.size(), 1000u);
  EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  auto be32 = [&](size_t at) {
    return uint32_t(uint8_t(png[at])) << 24 | uint32_t(uint8_t(png[at + 1])) << 16 | uint32_t(uint8_t(png[at + 2])) << 8 |
           uint32_t(uint8_t(png[at + 3]));
  };
  EXPECT_EQ(be32(16), 1280u);
  EXPECT_EQ(be32(20), 720u);
  // Both fighters are in the arena in the frame drawn, and blue, the player's side, wrote its key.
  const auto trace = lines(readFile(dir / "t.jsonl"));
  ASSERT_EQ(trace.size(), 600u);
  for (const char* side : {"red", "blue"}) {
    FighterFrame f{};
    ASSERT_TRUE(fighterIn(trace.back(), side, f)) << side;
    EXPECT_LT(std::abs(f.x), 42) << side;
  }
  EXPECT_NE(readFile(dir / "save" / "store.txt").find("3Boxer\t1\n"), std::string::npos);
  EXPECT_EQ(readFile(dir / "save" / "store.txt").find("5Boxer"), std::string::npos);
}

}  // namespace
}  // namespace ka::test
