// The moments around a match result that play found broken: a pause in the frame between the
// whistle and the winner screen, the loser's hanging guard, and where a one-player game takes its
// punches from. All at the game's own 60 frames a second.

#include <gtest/gtest.h>

#include "core/saved_keys.h"
#include "kit/game_test.h"
#include "platform/physics/physics.h"
#include "platform/ui/ui.h"

namespace ka::test {
namespace {

constexpr double kSixtieth = 1.0 / 60;

class ResultWindow : public GameTest {
 protected:
  void step(int n = 1) { frame(n, kSixtieth); }
  /// Runs until the result has just become due, before anything has shown it.
  void runToResultDue() {
    for (int i = 0; i < 4000 && !resultDue(); ++i) step();
    ASSERT_TRUE(resultDue()) << "no result in 4000 frames";
  }
  static bool resultDue() {
    return TimerMode::showTimeModeWinner || RealModeTextBlue::showRealModeWinner || RealModeTextRed::showRealModeWinner;
  }
  /// A control click delivered in the next 60 fps frame.
  void clickNow(const std::string& name) {
    engine().ui().queue({ControlAction::Click, name});
    step();
  }
  bool pauseMenuShown() const { return visible(hud().PauseMenu); }
};

TEST_F(ResultWindow, APauseAsTheClockRunsOutNeitherCountsTheMatchTwiceNorHidesTheResult) {
  start("crazy", /*players=*/1, /*seed=*/3);
  // The last second only: the match would otherwise take its full 30.
  the<TimerMode>().timer = 1;
  BlueKickScore::score = 2;  // blue wins, so the one-player win is counted too
  runToResultDue();
  clickNow("pause");
  EXPECT_FALSE(pauseMenuShown()) << "the pause opened over a due result";
  step(30);
  clickNow("resume");
  step(120);
  EXPECT_EQ(stored(keys::GamePlays), 1);
  EXPECT_EQ(stored(keys::GameWins), 1);
  EXPECT_TRUE(visible(hud().TimeModeWhoIsWinBlue));
  EXPECT_FALSE(shown("blue-punch"));
  EXPECT_FALSE(shown("pause"));
  EXPECT_EQ(timeScale(), 1);
}

TEST_F(ResultWindow, APauseAsARealMatchIsWonLeavesTheWinnerScreenClear) {
  start("real", /*players=*/1, /*seed=*/1);
  RealModeTextBlue::score = 1;
  RealMode::leftLifes = 0;  // blue takes the second round on this frame
  runToResultDue();
  clickNow("pause");
  EXPECT_FALSE(pauseMenuShown());
  step(20);
  clickNow("resume");
  step(60);
  EXPECT_EQ(stored(keys::GamePlays), 1);
  EXPECT_TRUE(visible(hud().TimeModeWhoIsWinBlue));
  for (const char* control : {"blue-punch", "pause", "slow"}) EXPECT_FALSE(shown(control)) << control;
}

TEST_F(ResultWindow, ThePauseStillOpensAndClosesInPlay) {
  start("crazy", /*players=*/1);
  clickNow("pause");
  EXPECT_TRUE(pauseMenuShown());
  EXPECT_EQ(timeScale(), 0);
  clickNow("resume");
  EXPECT_FALSE(pauseMenuShown());
  EXPECT_EQ(timeScale(), 1);
}

// The computer punches on after the whistle; the loser's four fist limbs keep their dropped guard
// for as long as the winner screen shows, not just the frame of the whistle.
TEST_F(ResultWindow, TheLoserKeepsItsGuardDownWhileTheWinnerScreenShows) {
  start("crazy", /*players=*/1, /*seed=*/2);
  the<TimerMode>().timer = 0.5f;
  BlueKickScore::score = 3;
  runToResultDue();
  const Fists red = fists(Side::Red);
  int checked = 0;
  for (int i = 0; i < 180; ++i) {
    step();
    ASSERT_TRUE(visible(hud().TimeModeWhoIsWinBlue));
    for (LimbJoint* limb : red.all()) {
      const JointAngleLimits got = limb->hingeJoint2D->limits();
      const JointAngleLimits drop =
          limb == red.hand || limb == red.backHand ? limbs::kRedHand.drop : limbs::kRedArm.drop;
      EXPECT_EQ(got, drop) << "frame " << i << " after the whistle";
      ++checked;
    }
    if (HasFailure()) break;
  }
  EXPECT_EQ(checked, 180 * 4);
  // The winner keeps its guard.
  EXPECT_EQ(fists(Side::Blue).hand->hingeJoint2D->limits(), limbs::kBlueHand.guard);
}

// A phone player taps anywhere: in a one-player game the whole screen outside the other controls
// punches for blue; with two players each half is its own fighter's.
TEST_F(ResultWindow, AOnePlayerGamePunchesFromAnywhereOnTheScreen) {
  struct Case {
    int players;
    Vec2 at;
    bool bluePunches, redPunches;
  };
  for (const Case& c : {Case{1, {200, 400}, true, false}, Case{1, {1100, 400}, true, false},
                        Case{2, {200, 400}, false, true}, Case{2, {1100, 400}, true, false}}) {
    SCOPED_TRACE(std::to_string(c.players) + " players, touch at x " + std::to_string(int(c.at.x)));
    start("crazy", c.players);
    step(30);  // the computer's first punch comes later than this
    engine().ui().pointerDown(1, c.at);
    step();
    EXPECT_EQ(BlueButton::itIsKick, c.bluePunches);
    if (c.players == 2) {
      EXPECT_EQ(RedButton::itIsKick, c.redPunches);
    }
    engine().ui().pointerUp(1, c.at);
    step();
    EXPECT_FALSE(BlueButton::itIsKick);
  }
}

TEST_F(ResultWindow, TheControlsOverThePadStillTakeTheirTouches) {
  start("crazy", /*players=*/1);
  Button* pause = control("pause");
  ASSERT_NE(pause, nullptr);
  // The pause button sits top right, over the widened pad.
  engine().ui().pointerDown(1, {1208, 60});
  engine().ui().pointerUp(1, {1208, 60});
  step();
  EXPECT_TRUE(pauseMenuShown());
  EXPECT_FALSE(BlueButton::itIsKick);
}

}  // namespace
}  // namespace ka::test
