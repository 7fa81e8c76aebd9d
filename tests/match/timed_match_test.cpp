// Crazy and kick mode: the 30-second clock on game time, position resets that keep time, points
// and arena, and the result screen, shown and counted once.

#include "kit/game_test.h"
#include "presentation/main_camera.h"

namespace ka::test {
namespace {

class TimedMatch : public GameTest {
 protected:
  /// The arena shown, by its object's name.
  std::string arenaShown() {
    std::string out;
    for (const char* n : {"forestLevel", "bakuLevel", "snowLevel", "rioLevel"})
      for (const auto& o : engine().objects())
        if (o->name() == n && o->live()) out += n;
    return out;
  }
  /// Leaves this much time on the clock.
  void clockAt(float seconds) { the<TimerMode>().timer = seconds; }
};

TEST_F(TimedMatch, TheClockCountsGameTimeDownAndShowsHalvesRoundedToEven) {
  start("crazy", 2);
  // After the first frame 1/64 s of the 30 has gone; k frames leave 30 - k/64.
  struct Case {
    int frames;
    const char* shown;
  } cases[] = {{1, "30"}, {32, "30"}, {33, "29"}, {95, "29"}, {96, "28"}, {97, "28"}, {160, "28"}, {161, "27"}};
  int done = 1;
  for (const Case& c : cases) {
    frame(c.frames - done);
    done = c.frames;
    SCOPED_TRACE(c.frames);
    EXPECT_FLOAT_EQ(the<TimerMode>().timer, 30.0f - float(c.frames) / 64);
    EXPECT_EQ(label("clock"), c.shown);
  }
  // Slow motion: the clock follows game time at 0.4.
  click("slow");
  EXPECT_DOUBLE_EQ(timeScale(), 0.4);
  const float before = the<TimerMode>().timer;
  frame(64);
  EXPECT_NEAR(before - the<TimerMode>().timer, 0.4f, 1e-4);
  click("slow");
  EXPECT_DOUBLE_EQ(timeScale(), 1.0);
}

TEST_F(TimedMatch, TheWholeClockRunsOutOnceAfterThirtySecondsOfGameTime) {
  start("crazy", 2);
  ASSERT_TRUE(runUntil([&] { return engine().resultShown(); }, 40 * kFramesPerSecond));
  EXPECT_NEAR(gameTime(), 30.0, 2.0 / kFramesPerSecond);
  EXPECT_EQ(label("clock"), std::nullopt) << "the clock's group is hidden with the result";
  EXPECT_EQ(stored("GamePlays"), 1);
  runSeconds(3);
  EXPECT_EQ(stored("GamePlays"), 1) << "the match is counted once";
  EXPECT_EQ(logCountStarting("GamePlays = "), 1);
}

TEST_F(TimedMatch, TheResultScreenShowsWhoWonAndCountsTheMatch) {
  struct Case {
    const char* mode;
    int players, blue, red;
    const char* screen;
    const char* winner;
    const char* fatality;  // nullptr: the draw screen has none
    int wins, equal, zeroZero;
  } cases[] = {
      {"crazy", 1, 3, 1, "TimeModeWhoIsWinBlue", "BLUE WINS!", "Fatality by BLUE", 1, 0, 0},
      {"crazy", 2, 3, 1, "TimeModeWhoIsWinBlue", "BLUE WINS!", "Fatality by BLUE", 0, 0, 0},
      {"crazy", 1, 1, 3, "TimeModeWhoIsWin", "RED WINS!", "Fatality by RED", 0, 0, 0},
      {"kick", 2, 0, 4, "TimeModeWhoIsWin", "RED WINS!", "Fatality by RED", 0, 0, 0},
      {"crazy", 1, 3, 3, "TimeModeWhoIsWinEqual", "Nicya Yepta :)", nullptr, 0, 1, 0},
      {"crazy", 1, 0, 0, "TimeModeWhoIsWinEqual", "Nicya Yepta :)", nullptr, 0, 1, 1},
      {"crazy", 2, 0, 0, "TimeModeWhoIsWinEqual", "Nicya Yepta :)", nullptr, 0, 0, 1},
      {"kick", 1, 2, 1, "TimeModeWhoIsWinBlue", "BLUE WINS!", "Fatality by BLUE", 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(c.players) + "P " + std::to_string(c.blue) + ":" +
                 std::to_string(c.red));
    start(c.mode, c.players);
    frame(10);
    // Points as the fists would have scored them; both sides stop punching.
    BlueKickScore::score = c.blue;
    RedKickScore::score = c.red;
    RedButton::canPunch = false;  // the computer opponent holds back
    RedButton::itIsKick = false;
    takePlayed();
    clockAt(0.1f);
    ASSERT_TRUE(runUntil([&] { return engine().resultShown(); }, 64));
    frame();

    const std::pair<const char*, Ref<GameObject> HUDController::*> screens[] = {
        {"TimeModeWhoIsWin", &HUDController::TimeModeWhoIsWin},
        {"TimeModeWhoIsWinBlue", &HUDController::TimeModeWhoIsWinBlue},
        {"TimeModeWhoIsWinEqual", &HUDController::TimeModeWhoIsWinEqual}};
    for (const auto& [name, screen] : screens) EXPECT_EQ(visible(hud().*screen), std::string(name) == c.screen) << name;
    EXPECT_EQ(label("winner"), c.winner);
    EXPECT_EQ(label("fatality"), c.fatality ? std::optional<std::string>(c.fatality) : std::nullopt);
    EXPECT_EQ(stored("GamePlays"), 1);
    EXPECT_EQ(stored("GameWins"), c.wins);
    EXPECT_EQ(stored("GameEqual"), c.equal);
    EXPECT_EQ(stored("ZeroZeroEqual"), c.zeroZero);
    EXPECT_EQ(countOf(takePlayed(), "bell"), 1) << "the result is greeted once";
    EXPECT_FLOAT_EQ(MainCamera::targetOrtho, 10);
    EXPECT_FALSE(TimerMode::showTimeModeWinner);
    // The fighters' controls, the pause button, the clock's group and the referee go away.
    EXPECT_FALSE(shown("blue-punch"));
    EXPECT_FALSE(shown("red-punch"));
    EXPECT_FALSE(shown("pause"));
    EXPECT_FALSE(visible(hud().Referee));
    EXPECT_TRUE(shown("rematch"));
    EXPECT_TRUE(shown("menu"));
    frame(3 * kFramesPerSecond);
    EXPECT_EQ(stored("GamePlays"), 1);
    EXPECT_EQ(stored("GameWins"), c.wins);
  }
}

TEST_F(TimedMatch, APositionResetKeepsTimePointsAndArena) {
  for (const char* mode : {"crazy", "kick"}) {
    SCOPED_TRACE(mode);
    start(mode, 2, /*seed=*/7);
    frame(2 * kFramesPerSecond);
    const int level = HUDController::levelId;
    const std::string arena = arenaShown();
    ASSERT_EQ(logCountStarting("levelId = "), 1);
    BlueKickScore::score = 3;
    RedKickScore::score = 5;
    ads::PunchesPerGame = 3;
    clockAt(12.4f);
    // The referee's count or a turned-over fighter raises the request; the clock acts on it.
    HUDController::reloaded = true;
    frame();
    const float left = TimerMode::saveTime;
    EXPECT_FLOAT_EQ(left, 12.4f - float(kFrame));
    frame();  // the new scene's first frame
    EXPECT_FALSE(HUDController::reloaded);
    EXPECT_FLOAT_EQ(the<TimerMode>().timer, left - float(kFrame));
    EXPECT_EQ(label("clock"), "12");
    EXPECT_EQ(label("blue-points"), "3");
    EXPECT_EQ(label("red-points"), "5");
    EXPECT_EQ(ads::PunchesPerGame, 3) << "a reset is the same match";
    EXPECT_EQ(HUDController::levelId, level);
    EXPECT_EQ(arenaShown(), arena);
    EXPECT_EQ(logCountStarting("levelId = "), 1) << "no new arena draw";
    EXPECT_NEAR(body(Side::Red).transform().position().x, -8, 0.5);
    EXPECT_NEAR(body(Side::Blue).transform().position().x, 8, 0.5);
    EXPECT_EQ(stored("GamePlays"), 0);
    // The match goes on from there to its end.
    ASSERT_TRUE(runUntil([&] { return engine().resultShown(); }, 14 * kFramesPerSecond));
    EXPECT_EQ(stored("GamePlays"), 1);
  }
}

TEST_F(TimedMatch, ANegativeScoreShowsAsNought) {
  start("crazy", 2);
  BlueKickScore::AddPoints(-2);
  EXPECT_TRUE(HeadController::headKick);
  frame();
  EXPECT_EQ(BlueKickScore::score, 0);
  EXPECT_EQ(label("blue-points"), "0");
}

}  // namespace
}  // namespace ka::test
