// Real mode: three lives a round, a round win for the fighter left standing (blue when both fall
// in one frame), the next round after the whistle and two real seconds, two round wins for the
// match, and position resets inside a round.

#include "kit/game_test.h"

namespace ka::test {
namespace {

class RealModeMatch : public GameTest {
 protected:
  /// Takes all of a fighter's lives, as three hits would.
  void knockOut(bool red) {
    for (int i = 0; i < 3; ++i) red ? the<RealMode>().PunchLeft() : the<RealMode>().PunchRight();
  }
  int icons(bool red) {
    RealMode& m = the<RealMode>();
    return red ? visible(m.leftLifeOne) + visible(m.leftLifeTwo) + visible(m.leftLifeThree)
               : visible(m.rightLifeOne) + visible(m.rightLifeTwo) + visible(m.rightLifeThree);
  }
  /// A handle on the current scene: empty once the scene has been replaced.
  Ref<GameObject> scene() { return Ref<GameObject>(&hud().gameObject()); }
  /// Runs until the scene is replaced; the frames it took.
  int framesToReload(int limit) {
    const Ref<GameObject> old = scene();
    int n = 0;
    while (old && n < limit) {
      frame();
      ++n;
    }
    frame();  // the new scene's first frame
    return n;
  }
};

TEST_F(RealModeMatch, BothFightersOutInOneFrameIsBluesRoundAndTheNextRoundFollowsTheWhistle) {
  start("real", 2);
  const int level = HUDController::levelId;
  EXPECT_EQ(icons(true), 3);
  EXPECT_EQ(icons(false), 3);
  EXPECT_EQ(label("round"), "ROUND 1");
  EXPECT_EQ(label("round2"), "ROUND 1");
  knockOut(true);
  knockOut(false);
  EXPECT_EQ(icons(true), 0);
  EXPECT_EQ(icons(false), 0);
  takePlayed();
  BlueButton::itIsKick = true;
  frame();
  EXPECT_EQ(RealModeTextBlue::score, 1);
  EXPECT_EQ(RealModeTextRed::score, 0);
  EXPECT_FALSE(BlueButton::itIsKick) << "the winner's punch in flight no longer scores";
  EXPECT_FALSE(RealModeTextBlue::showRealModeWinner);
  frame();
  EXPECT_EQ(label("blue-rounds"), "1");
  EXPECT_EQ(countOf(takePlayed(), "whistle"), 1);
  EXPECT_EQ(RoundText::roundCounter, 2);
  EXPECT_FALSE(shown("blue-punch"));
  EXPECT_FALSE(shown("pause"));
  EXPECT_FALSE(visible(hud().Referee));

  // The break shows the round's result: a hit in it takes no life (none is left to take) and
  // knocks no head.
  HeadController::headKick = RHeadController::headKick = false;
  the<RealMode>().PunchRight();
  the<RealMode>().PunchLeft();
  EXPECT_EQ(RealMode::rightLifes, 0);
  EXPECT_EQ(RealMode::leftLifes, 0);
  EXPECT_FALSE(HeadController::headKick || RHeadController::headKick);
  const int waited = framesToReload(10 * kFramesPerSecond);
  EXPECT_GE(waited, 2 * kFramesPerSecond - 2);
  EXPECT_LE(waited, 2 * kFramesPerSecond + 2) << "two seconds of real time";
  EXPECT_EQ(RealModeTextBlue::score, 1);
  EXPECT_EQ(RealModeTextRed::score, 0);

  // Round 2: three lives each, the round wins and the arena carried over.
  EXPECT_EQ(RealMode::leftLifes, 3);
  EXPECT_EQ(RealMode::rightLifes, 3);
  EXPECT_EQ(icons(true), 3);
  EXPECT_EQ(label("round"), "ROUND 2");
  EXPECT_EQ(label("round2"), "ROUND 2");
  EXPECT_EQ(label("blue-rounds"), "1");
  EXPECT_EQ(label("red-rounds"), "0");
  EXPECT_EQ(HUDController::levelId, level);
  EXPECT_EQ(logCountStarting("levelId = "), 1);
  EXPECT_TRUE(shown("blue-punch"));
  EXPECT_TRUE(usable("pause"));
}

TEST_F(RealModeMatch, TheWaitForTheNextRoundEndsOneFrameAfterAPause) {
  start("real", 2);
  knockOut(false);
  frame(2);
  ASSERT_EQ(RealModeTextRed::score, 1);
  runSeconds(1);
  hud().EnablePauseMenu();
  ASSERT_TRUE(HUDController::paused);
  const Ref<GameObject> old = scene();
  runSeconds(4);
  EXPECT_TRUE(old) << "no next round while paused, although the two seconds are over";
  hud().EnablePauseMenu();
  frame();
  EXPECT_TRUE(old);
  frame();
  EXPECT_FALSE(old) << "the next round is loaded one frame after the resume";
  frame();
  EXPECT_EQ(label("round"), "ROUND 2");
  EXPECT_FALSE(HUDController::paused);
}

TEST_F(RealModeMatch, TwoRoundWinsEndTheMatch) {
  struct Case {
    int players;
    std::vector<bool> roundsToRed;  // who loses each round: true red, false blue
    const char* screen;
    const char* blueRounds;
    const char* redRounds;
    int wins;
  } cases[] = {
      {1, {true, false, true}, "TimeModeWhoIsWinBlue", "2", "1", 1},
      {2, {true, false, true}, "TimeModeWhoIsWinBlue", "2", "1", 0},
      {1, {false, false}, "TimeModeWhoIsWin", "0", "2", 0},
      {2, {true, true}, "TimeModeWhoIsWinBlue", "2", "0", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.players) + "P, " + std::to_string(c.roundsToRed.size()) + " rounds");
    start("real", c.players);
    std::vector<std::string> announced;
    for (size_t r = 0; r < c.roundsToRed.size(); ++r) {
      announced.push_back(label("round").value_or("?"));
      RedButton::canPunch = false;  // the computer opponent holds back
      knockOut(/*red=*/c.roundsToRed[r]);
      if (r + 1 < c.roundsToRed.size())
        framesToReload(3 * kFramesPerSecond);
      else
        frame(3);
    }
    std::vector<std::string> rounds{"ROUND 1", "ROUND 2", "ROUND 3"};
    rounds.resize(c.roundsToRed.size());
    EXPECT_EQ(announced, rounds);
    const std::string title = std::string(c.screen) + "-title";
    EXPECT_EQ(label(title), std::string(c.screen) == "TimeModeWhoIsWin" ? "RED WINS!" : "BLUE WINS!");
    EXPECT_EQ(label("fatality"), std::nullopt) << "points mean nothing in real mode";
    EXPECT_EQ(label("blue-rounds"), std::nullopt) << "the real-mode group is hidden";
    EXPECT_EQ(RealModeTextBlue::score, std::stoi(c.blueRounds));
    EXPECT_EQ(RealModeTextRed::score, std::stoi(c.redRounds));
    EXPECT_EQ(RoundText::roundCounter, 1);
    EXPECT_FALSE(RealModeTextBlue::showRealModeWinner || RealModeTextRed::showRealModeWinner);
    EXPECT_FALSE(shown("pause"));
    EXPECT_FALSE(shown("blue-punch"));
    EXPECT_FALSE(visible(hud().Referee));
    EXPECT_EQ(stored("GamePlays"), 1);
    EXPECT_EQ(stored("GameWins"), c.wins);
    frame(3 * kFramesPerSecond);
    EXPECT_EQ(stored("GamePlays"), 1) << "the winner screen shows once";
    EXPECT_EQ(logCountStarting("GamePlays = "), 1);

    // A rematch starts again at round 1 with 0:0 round wins and three lives.
    click("rematch");
    frame();
    EXPECT_EQ(label("round"), "ROUND 1");
    EXPECT_EQ(label("blue-rounds"), "0");
    EXPECT_EQ(label("red-rounds"), "0");
    EXPECT_EQ(RealMode::leftLifes, 3);
    EXPECT_EQ(RealMode::rightLifes, 3);
    EXPECT_EQ(logCountStarting("levelId = "), 2) << "a new match draws a new arena";
  }
}

TEST_F(RealModeMatch, AFighterThatTurnsOverGetsAPositionResetWithLivesKept) {
  start("real", 2);
  const int level = HUDController::levelId;
  knockOut(false);
  frame(2);
  framesToReload(3 * kFramesPerSecond);  // round 2, red one round up
  ASSERT_EQ(label("round"), "ROUND 2");
  the<RealMode>().PunchLeft();
  the<RealMode>().PunchRight();
  the<RealMode>().PunchRight();
  frame(10);
  body(Side::Blue).transform().setRotation(200);
  framesToReload(5);
  EXPECT_FALSE(HUDController::reloaded);
  EXPECT_EQ(RealMode::leftLifes, 2);
  EXPECT_EQ(RealMode::rightLifes, 1);
  EXPECT_EQ(icons(true), 2);
  EXPECT_EQ(icons(false), 1);
  EXPECT_EQ(label("round"), "  ");
  EXPECT_EQ(label("round2"), "  ");
  EXPECT_EQ(RoundText::roundCounter, 2);
  EXPECT_EQ(RealModeTextRed::score, 1);
  EXPECT_EQ(label("red-rounds"), "1");
  EXPECT_EQ(HUDController::levelId, level);
  EXPECT_LT(std::abs(body(Side::Blue).transform().rotation()), 45.0f) << "the fighter stands again";
  // The round goes on to its end from there.
  the<RealMode>().PunchRight();
  frame(2);
  EXPECT_EQ(RealModeTextRed::score, 2);
  EXPECT_EQ(stored("GamePlays"), 1);
}

TEST_F(RealModeMatch, AFighterThatTurnsOverAfterTheRoundIsDecidedDoesNotSpoilTheNextRound) {
  start("real", 2);
  knockOut(true);
  frame(2);
  ASSERT_EQ(RealModeTextBlue::score, 1);
  runSeconds(1);
  body(Side::Red).transform().setRotation(-200);
  frame();
  ASSERT_TRUE(HUDController::reloaded) << "the red fighter has turned over";
  framesToReload(3 * kFramesPerSecond);
  frame(5);
  EXPECT_EQ(label("round"), "ROUND 2") << "a new round, not a resumed one";
  EXPECT_EQ(RealMode::leftLifes, 3);
  EXPECT_EQ(RealMode::rightLifes, 3);
  EXPECT_EQ(RealModeTextBlue::score, 1);
  EXPECT_EQ(RealModeTextRed::score, 0);
  EXPECT_FALSE(HUDController::reloaded);
}

}  // namespace
}  // namespace ka::test
