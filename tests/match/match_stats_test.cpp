// The match stats, counted by watching: every press that threw a punch, every hit that scored
// (the points of a timed match, the lives lost in real mode, round by round across the scene
// loads of the rounds), and a new count for the next match.

#include <gtest/gtest.h>

#include "kit/game_test.h"
#include "match/match_stats.h"
#include "platform/ui/ui.h"

namespace ka::test {
namespace {

class Stats : public GameTest {
 protected:
  /// Both sides press on their own beats until the result is due; returns the presses made.
  std::array<int, 2> playToTheResult() {
    std::array<int, 2> presses{};
    for (int f = 0; !resultDue(); ++f) {
      if (f > 20000) ADD_FAILURE() << "no result";
      if (f > 20000) break;
      for (auto [control, period, i] : {std::tuple{"red-punch", 13, 0}, std::tuple{"blue-punch", 11, 1}}) {
        if (f % period == 0 && !resultDue()) {
          engine().ui().queue({ControlAction::Press, control});
          ++presses[size_t(i)];
        }
        if (f % period == 6) engine().ui().queue({ControlAction::Release, control});
      }
      frame();
    }
    return presses;
  }
  static bool resultDue() {
    return TimerMode::showTimeModeWinner || RealModeTextBlue::showRealModeWinner || RealModeTextRed::showRealModeWinner;
  }
};

TEST_F(Stats, ATimedMatchCountsEveryPunchAndEveryPoint) {
  start("crazy", 2, 7);
  const auto presses = playToTheResult();
  frame(30);
  const MatchStats::Count& m = MatchStats::match();
  EXPECT_EQ(m.of(Side::Red).hits, RedKickScore::score);
  EXPECT_EQ(m.of(Side::Blue).hits, BlueKickScore::score);
  // Every press threw a punch (crazy mode never tires), give or take the press of the last frame.
  EXPECT_NEAR(m.of(Side::Red).punches, presses[0], 1);
  EXPECT_NEAR(m.of(Side::Blue).punches, presses[1], 1);
  EXPECT_GE(m.of(Side::Blue).longestRun, 1);
  EXPECT_LE(m.of(Side::Blue).longestRun, m.of(Side::Blue).hits);
  ASSERT_EQ(MatchStats::rounds().size(), 1u);

  // STATS shows the figures in the very frame it is pressed in.
  ASSERT_TRUE(runUntil([&] { return shown("stats"); }, 600));
  click("stats");
  EXPECT_EQ(label("stats-red-1"), std::to_string(RedKickScore::score));
  EXPECT_EQ(label("stats-blue-1"), std::to_string(BlueKickScore::score));
  EXPECT_EQ(label("stats-red-0"), std::to_string(m.of(Side::Red).punches));
}

TEST_F(Stats, RealModeCountsEachRoundAcrossItsSceneLoadsAndTheNextMatchStartsAfresh) {
  start("real", 2, 3);
  // The lives each side has lost in each round, as the match itself keeps them.
  std::vector<std::array<int, 2>> lost(1);
  int red = RealMode::leftLifes, blue = RealMode::rightLifes, rounds = 0;
  for (int f = 0; !resultDue() && f < 20000; ++f) {
    for (auto [control, period] : {std::pair{"red-punch", 13}, std::pair{"blue-punch", 11}}) {
      if (f % period == 0) engine().ui().queue({ControlAction::Press, control});
      if (f % period == 6) engine().ui().queue({ControlAction::Release, control});
    }
    frame();
    if (RealMode::leftLifes < red) lost.back()[1] += red - RealMode::leftLifes;  // blue hit red
    if (RealMode::rightLifes < blue) lost.back()[0] += blue - RealMode::rightLifes;
    red = RealMode::leftLifes;
    blue = RealMode::rightLifes;
    const int decided = RealModeTextBlue::score + RealModeTextRed::score;
    if (decided > rounds && !resultDue()) {
      rounds = decided;
      lost.emplace_back();
    }
  }
  ASSERT_TRUE(resultDue());
  const auto& counted = MatchStats::rounds();
  ASSERT_GE(counted.size(), 2u) << "a real match has at least two rounds";
  ASSERT_EQ(counted.size(), lost.size());
  int redTotal = 0;
  for (size_t r = 0; r < lost.size(); ++r) {
    EXPECT_EQ(counted[r].of(Side::Red).hits, lost[r][0]) << "round " << r + 1;
    EXPECT_EQ(counted[r].of(Side::Blue).hits, lost[r][1]) << "round " << r + 1;
    redTotal += lost[r][0];
  }
  EXPECT_EQ(MatchStats::match().of(Side::Red).hits, redTotal);

  // A rematch is a new match.
  frame(120);
  click("rematch");
  frame(5);
  EXPECT_EQ(MatchStats::match().of(Side::Red).hits, 0);
  EXPECT_EQ(MatchStats::rounds().size(), 1u);
}

// A rematch from the pause panel is a new match too, though it comes from the match scene with no
// result: nothing of the match left behind counts in it.
TEST_F(Stats, ARematchFromThePausePanelStartsTheCountAfresh) {
  for (const char* mode : {"crazy", "real"}) {
    SCOPED_TRACE(mode);
    start(mode, 2, 3);
    for (int f = 0; f < 600; ++f) {
      if (f % 11 == 0) engine().ui().queue({ControlAction::Press, "blue-punch"});
      if (f % 11 == 6) engine().ui().queue({ControlAction::Release, "blue-punch"});
      frame();
    }
    ASSERT_GT(MatchStats::match().of(Side::Blue).punches, 10);
    click("pause");
    click("rematch");
    frame(5);
    EXPECT_EQ(MatchStats::match().of(Side::Blue).punches, 0);
    EXPECT_EQ(MatchStats::match().of(Side::Blue).hits, 0);
    EXPECT_EQ(MatchStats::rounds().size(), 1u);
  }
}

// A press and a release in one frame, and a press while the last punch is still out, each throw a
// punch: every one is counted, so no side hits more often than it punches.
TEST_F(Stats, EveryPunchThrownCountsSoAccuracyNeverPassesAllOfThem) {
  start("crazy", 2, 7);
  frame(30);
  const int before = MatchStats::match().of(Side::Blue).punches;
  for (int i = 0; i < 5; ++i) {
    engine().ui().queue({ControlAction::Press, "blue-punch"});
    engine().ui().queue({ControlAction::Release, "blue-punch"});
    frame(8);
  }
  EXPECT_EQ(MatchStats::match().of(Side::Blue).punches - before, 5) << "press and release in one frame";

  // Rests of a frame or two between holds are what a fast thumb plays; a real match of them.
  start("real", 2, 4);
  for (int f = 0; !resultDue() && f < 20000; ++f) {
    for (auto [control, period] : {std::pair{"red-punch", 9}, std::pair{"blue-punch", 8}}) {
      if (f % period == 0) engine().ui().queue({ControlAction::Press, control});
      if (f % period == 7) engine().ui().queue({ControlAction::Release, control});
    }
    frame();
  }
  for (Side s : {Side::Red, Side::Blue}) {
    const MatchStats::Sided& m = MatchStats::match().of(s);
    EXPECT_LE(m.hits, m.punches) << sideName(s);
    EXPECT_LE(m.accuracy(), 1.0) << sideName(s);
  }
}

// Down is a body turned past 60 degrees either way, read from the rotation the physics keeps,
// which is never wrapped: a fighter that has gone once round is upright again.
TEST_F(Stats, TimeDownCountsABodyTurnedPastSixtyDegreesHoweverOftenItHasGoneRound) {
  struct Case {
    float rotation;
    bool down;
  } const cases[] = {{0, false},   {59, false},  {61, true},    {-61, true}, {180, true},
                     {360, false}, {400, false}, {-330, false}, {450, true}, {-1000, true}};
  for (const Case& c : cases) EXPECT_EQ(MatchStats::down(c.rotation), c.down) << c.rotation;

  // Held on its side for a third of a second, then leaning a little, then turned the other way
  // (past 180 degrees the match sets the fighters on their feet again).
  const auto hold = [&](float rotation, int frames) {
    for (int f = 0; f < frames; ++f) {
      body(Side::Red).transform().setRotation(rotation);
      frame();
    }
  };
  start("crazy", 2, 7);
  frame(30);
  const double before = MatchStats::match().of(Side::Red).secondsDown;
  hold(90, 20);
  EXPECT_NEAR(MatchStats::match().of(Side::Red).secondsDown - before, 20 / 60.0, 1.5 / 60);
  EXPECT_NEAR(MatchStats::match().of(Side::Blue).secondsDown, 0.0, 1e-9);
  hold(30, 20);
  EXPECT_NEAR(MatchStats::match().of(Side::Red).secondsDown - before, 20 / 60.0, 1.5 / 60);
  hold(-120, 10);
  EXPECT_NEAR(MatchStats::match().of(Side::Red).secondsDown - before, 30 / 60.0, 2.5 / 60);
}

}  // namespace
}  // namespace ka::test
