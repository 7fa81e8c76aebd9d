// The fighters as matches played them: slow motion, where the righting torque is off; a player
// mashing the punch button; two players punching to one beat. All at the game's own 60 frames a
// second, through the match scene and its real rig.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>

#include "kit/game_test.h"
#include "kit/param_names.h"
#include "platform/physics/physics.h"
#include "platform/ui/ui.h"

namespace ka::test {
namespace {

constexpr double kSixtieth = 1.0 / 60;
// The top of the match camera's view on a 720-line screen: camera at y 9, half-height 17.
constexpr float kViewTop = 26;
constexpr float kHeadRadius = 2.3f;

/// A player's rhythm in frames: the button goes down every `period` frames from `offset` on and
/// is held for `hold`.
struct Rhythm {
  int hold, period, offset = 0;
  bool pressAt(int f) const { return f >= offset && (f - offset) % period == 0; }
  bool releaseAt(int f) const { return f >= offset + hold && (f - offset - hold) % period == 0; }
};

class FightersInPlay : public GameTest {
 protected:
  /// One 60 fps frame in which each side's control follows its rhythm (nullptr: hands off).
  void play(int f, const Rhythm* blue, const Rhythm* red) {
    for (auto [r, control] : {std::pair{blue, "blue-punch"}, std::pair{red, "red-punch"}}) {
      if (!r) continue;
      if (r->releaseAt(f)) engine().ui().queue({ControlAction::Release, control});
      if (r->pressAt(f)) engine().ui().queue({ControlAction::Press, control});
    }
    frame(1, kSixtieth);
  }
  float tilt(Side s) { return std::abs(body(s).get<RigidBody>()->rotation()); }
  float bodyHeight(Side s) { return body(s).transform().position().y; }
  /// Whether the fighters stand in the scene: not in the frame a turned-over fighter reloads it.
  bool fightersUp() { return engine().findWithTag("LeftBody") && engine().findWithTag("RightBody"); }
  static int roundsDecided() { return int(RealModeTextBlue::score + RealModeTextRed::score); }
  static bool matchOver() { return RealModeTextBlue::score == 2 || RealModeTextRed::score == 2; }
};

// ---- Slow motion ----

class SlowMotion : public FightersInPlay, public ::testing::WithParamInterface<const char*> {};

TEST_P(SlowMotion, BothFightersStayUprightWithoutTheRightingTorque) {
  start(GetParam(), /*players=*/2, /*seed=*/2);
  click("slow");
  ASSERT_NEAR(timeScale(), 0.4, 1e-6);
  // Both players punch in one rhythm, a little apart; 50 s of real time is 20 s of the match.
  const Rhythm blue{18, 48}, red{18, 48, 7};
  int upright = 0;
  constexpr int kFrames = 3000;
  for (int f = 0; f < kFrames; ++f) {
    play(f, &blue, &red);
    upright += tilt(Side::Red) <= 60 && tilt(Side::Blue) <= 60;
  }
  ASSERT_NEAR(timeScale(), 0.4, 1e-6) << "slow motion ended early";
  EXPECT_GE(upright, kFrames * 8 / 10) << "both fighters upright in " << upright << " of " << kFrames << " frames";
}

INSTANTIATE_TEST_SUITE_P(Modes, SlowMotion, ::testing::Values("crazy", "kick"), textParamName);

TEST_F(FightersInPlay, ARealMatchInSlowMotionIsDecided) {
  start("real", /*players=*/2, /*seed=*/1);
  click("slow");
  const Rhythm blue{18, 48}, red{18, 48, 7};
  // Ten minutes of real time, four of the match.
  int f = 0;
  for (; f < 36000 && !matchOver(); ++f) play(f, &blue, &red);
  EXPECT_TRUE(matchOver()) << "rounds " << RealModeTextBlue::score << ":" << RealModeTextRed::score << " after " << f
                           << " frames";
}

// ---- Mashing ----

TEST_F(FightersInPlay, AHopLiftsAStandingFighterVisiblyOnce) {
  start("crazy", /*players=*/2);
  frame(30, kSixtieth);  // settled on the floor
  const float standing = bodyHeight(Side::Blue);
  press("blue-punch");
  float peak = standing;
  for (int i = 0; i < 60; ++i) {
    frame(1, kSixtieth);
    peak = std::max(peak, bodyHeight(Side::Blue));
  }
  EXPECT_GE(peak - standing, 1.5f);
  EXPECT_LE(peak - standing, 2.3f);
}

class Mashing : public FightersInPlay, public ::testing::WithParamInterface<const char*> {};

TEST_P(Mashing, QuickPressesDoNotAddUpToALaunch) {
  start(GetParam(), /*players=*/1, /*seed=*/4);
  const float standing = bodyHeight(Side::Blue);
  // 7.5 presses a second for the whole match.
  const Rhythm mash{4, 8};
  int inView = 0, turnovers = 0, frames = 0;
  bool over = false;
  float peak = standing;
  for (; frames < 1900 && !TimerMode::showTimeModeWinner; ++frames) {
    play(frames, &mash, nullptr);
    if (!fightersUp()) {
      ++inView;  // the reload puts both fighters back on their marks
      continue;
    }
    inView += head(Side::Blue).transform().position().y + kHeadRadius <= kViewTop;
    peak = std::max(peak, bodyHeight(Side::Blue));
    const bool nowOver = tilt(Side::Blue) > 180;
    turnovers += nowOver && !over;
    over = nowOver;
  }
  EXPECT_GE(inView, frames * 99 / 100) << "in view " << inView << " of " << frames << " frames; highest "
                                       << peak - standing << " above standing";
  EXPECT_LE(turnovers, 1);
}

INSTANTIATE_TEST_SUITE_P(Modes, Mashing, ::testing::Values("crazy", "kick"), textParamName);

// ---- One beat ----

/// Hold and period of two players' common rhythm, in frames, and how many frames red is behind.
using Beat = std::tuple<int, int, int>;

class OneBeat : public FightersInPlay, public ::testing::WithParamInterface<Beat> {};

TEST_P(OneBeat, EveryRoundOfARealMatchEndsWithinNinetySeconds) {
  const auto [hold, period, behind] = GetParam();
  start("real", /*players=*/2, /*seed=*/1);
  const Rhythm blue{hold, period}, red{hold, period, behind};
  double roundStart = realTime(), longest = 0;
  int decided = 0;
  for (int f = 0; f < 60 * 300 && !matchOver(); ++f) {
    play(f, &blue, &red);
    if (roundsDecided() > decided) {
      longest = std::max(longest, realTime() - roundStart);
      decided = roundsDecided();
      roundStart = realTime();
    }
    if (realTime() - roundStart > 90) break;
  }
  longest = std::max(longest, matchOver() ? 0.0 : realTime() - roundStart);
  EXPECT_TRUE(matchOver()) << "rounds " << RealModeTextBlue::score << ":" << RealModeTextRed::score;
  EXPECT_LE(longest, 90) << "longest round " << longest << " s";
}

std::string beatName(const ::testing::TestParamInfo<Beat>& info) {
  const auto [hold, period, behind] = info.param;
  return "hold" + std::to_string(hold) + "_period" + std::to_string(period) + "_behind" + std::to_string(behind);
}

// Rhythms in which, with every glove meeting every glove, the two guards held the fighters apart.
INSTANTIATE_TEST_SUITE_P(Rhythms, OneBeat,
                         ::testing::Values(Beat{6, 72, 5}, Beat{6, 48, 9}, Beat{18, 48, 2}, Beat{12, 72, 2},
                                           Beat{30, 120, 2}),
                         beatName);

}  // namespace
}  // namespace ka::test
