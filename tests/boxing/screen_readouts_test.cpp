// What the match screen tells a player beyond the match's own labels: the mode and whose fighter
// is whose, the clock and score on the pause panel, the final score on the winner screens, the
// tiredness bar for what it shows, and a cheer whose confetti is seen at once over the winner.

#include <gtest/gtest.h>

#include <algorithm>

#include "kit/game_test.h"
#include "platform/engine/camera.h"
#include "platform/engine/particles.h"

namespace ka::test {
namespace {

class Readouts : public GameTest {
 protected:
  void timedResult(int red, int blue) {
    RedKickScore::score = red;
    BlueKickScore::score = blue;
    the<TimerMode>().timer = 0.05f;
    ASSERT_TRUE(runUntil([&] { return hud().timedResultShown; }, 30));
    frame();
  }
};

TEST_F(Readouts, TheScreenNamesTheModeAndInAOnePlayerGameThePlayersFighter) {
  struct Case {
    const char* mode;
    int players;
    const char* name;
  };
  for (const Case& c : {Case{"crazy", 1, "CRAZY"}, Case{"kick", 2, "KICK"}, Case{"real", 1, "REAL"}}) {
    start(c.mode, c.players);
    EXPECT_EQ(label("mode-name"), c.name) << c.mode;
    EXPECT_EQ(label("you-marker"), c.players == 1 ? std::optional<std::string>("YOU") : std::nullopt) << c.mode;
    EXPECT_EQ(label("computer-level").has_value(), c.players == 1) << c.mode;
    // They go with the mode's readouts while the pause panel shows.
    click("pause");
    EXPECT_FALSE(label("mode-name")) << c.mode;
    EXPECT_FALSE(label("you-marker")) << c.mode;
  }
}

TEST_F(Readouts, ThePausePanelTellsTheClockAndTheScoreTheMatchScreenHides) {
  start("crazy", 2);
  runSeconds(3.4);
  RedKickScore::score = 3;
  BlueKickScore::score = 5;
  frame();
  const std::optional<std::string> clock = label("clock");
  ASSERT_TRUE(clock);
  click("pause");
  EXPECT_FALSE(label("clock"));
  EXPECT_EQ(label("pause-clock"), "TIME " + *clock);
  EXPECT_EQ(label("pause-score"), "POINTS 3 : 5");
  EXPECT_EQ(label("pause-lives"), "") << "no lives in a timed match";

  start("real", 2);
  RealModeTextRed::score = 1;
  hit(Side::Blue);
  frame();
  click("pause");
  EXPECT_EQ(label("pause-clock"), "ROUND 1");
  EXPECT_EQ(label("pause-score"), "ROUNDS 1 : 0");
  EXPECT_EQ(label("pause-lives"), "LIVES 2 : 3");
  // The bars' look goes with the real-mode readouts, while the bars themselves keep working.
  EXPECT_FALSE(label("red-tiredness"));
  EXPECT_TRUE(the<TirednessBarLeft>().live());
  click("resume");
  EXPECT_EQ(label("red-tiredness"), "TIREDNESS");
  EXPECT_EQ(label("blue-tiredness"), "TIREDNESS");
}

TEST_F(Readouts, EveryWinnerScreenShowsTheFinalScore) {
  start("crazy", 2);
  timedResult(3, 5);
  EXPECT_EQ(label("winner"), "BLUE WINS!");
  EXPECT_EQ(label("final-score"), "3 : 5");
  EXPECT_EQ(label("final-score-caption"), "POINTS");
  start("kick", 2);
  timedResult(4, 4);
  EXPECT_EQ(label("winner"), "Nicya Yepta :)");
  EXPECT_EQ(label("final-score"), "4 : 4");

  start("real", 2);
  RealModeTextBlue::score = 1;
  RealModeTextRed::score = 1;
  RealMode::rightLifes = 0;
  ASSERT_TRUE(runUntil([&] { return hud().winMenuEnabled; }, 30));
  frame();
  EXPECT_EQ(label("TimeModeWhoIsWin-title"), "RED WINS!");
  EXPECT_EQ(label("final-score"), "2 : 1");
  EXPECT_EQ(label("final-score-caption"), "ROUNDS");
  EXPECT_FALSE(label("red-tiredness")) << "the bars go with the hearts and round wins";
}

// The screens say what happened in words: whose side won in a one-player game, who took a round
// of real mode and with how many lives, and whether a switch is on or off.
TEST_F(Readouts, TheScreensSayWhoWonWhatAndWhetherASwitchIsOn) {
  for (int players : {1, 2}) {
    start("crazy", players);
    timedResult(3, 5);
    EXPECT_EQ(label("winner-side"), players == 1 ? "THAT'S YOU!" : "") << players;
    start("kick", players);
    timedResult(6, 2);
    EXPECT_EQ(label("winner-side"), players == 1 ? "THE CPU" : "") << players;
  }

  for (int players : {2, 1}) {
    start("real", players);
    frame();
    EXPECT_FALSE(label("round-result")) << "nothing to say while the round is fought";
    hit(Side::Blue);  // one of red's lives goes; red then takes the round with two
    RealMode::rightLifes = 0;
    frame(2);
    EXPECT_EQ(label("round-result"), players == 2 ? "ROUND 1 \xE2\x80\x94 RED" : "ROUND 1 \xE2\x80\x94 CPU");
    EXPECT_EQ(label("round-result-lives"), "\xE2\x99\xA5 \xE2\x99\xA5 LIVES LEFT");
    EXPECT_EQ(label("red-rounds"), "1");
    EXPECT_EQ(label("red-rounds-caption"), "ROUNDS");
  }

  start("crazy", 2);
  click("pause");
  EXPECT_EQ(label("sound-caption"), "SOUND ON");
  EXPECT_FALSE(label("sound-off-caption"));
  click("sound");
  EXPECT_EQ(label("sound-off-caption"), "SOUND OFF");
  click("sound-off");
  EXPECT_EQ(label("sound-caption"), "SOUND ON");
}

TEST_F(Readouts, TheCheersConfettiIsSeenAtOnceOverTheWinner) {
  start("crazy", 2);
  timedResult(1, 4);
  runSeconds(1.2);  // the camera has closed in
  click("cheer");
  frame(2);
  const ParticleEffect* confetti = nullptr;
  for (const auto& o : engine().objects())
    if (o->name() == "bullet" && o->live()) confetti = o->get<ParticleEffect>();
  ASSERT_NE(confetti, nullptr);
  const std::optional<Rect> b = confetti->bounds();
  ASSERT_TRUE(b);
  const Camera* cam = engine().mainCamera();
  const Vec2 c = cam->transform().position();
  const float half = cam->orthographicSize();
  const Rect view{c.x - half * 1280 / 720, c.y - half, 2 * half * 1280 / 720, 2 * half};
  EXPECT_TRUE(view.overlaps(*b)) << "in view two frames after the press";
  const Vec2 winner = head(Side::Blue).transform().position();
  EXPECT_NEAR(b->center().x, winner.x, 2.0f) << "over the winner";
  EXPECT_GT(b->center().y, winner.y);
}

// On an upright phone, where the interface is the reference screen turned (720 units across), the
// panels over the match grow as far as the screen's width leaves room for, and already in the
// frame that shows them; a screen held sideways keeps them as laid out.
TEST_F(Readouts, PanelsGrowOnAnUprightPhoneFromTheFrameThatShowsThem) {
  struct Case {
    int w, h;
    float pause, help, winner;  // the panels' scale
  };
  // 1080 x 2400: 720 reference units across; the pause panel (660 wide) may take 94% of them, the
  // help panel has an upright width of its own (690) that leaves nothing to grow, and a winner
  // screen keeps its size, leaving the rest of the height to the winner.
  for (const Case& c :
       {Case{1280, 720, 1, 1, 1}, Case{2400, 1080, 1, 1, 1}, Case{1080, 2400, 0.94f * 720 / 660, 1, 1}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    start("crazy", 2);
    engine().setScreenSize(c.w, c.h);
    frame();
    auto scale = [&](const char* name) {
      for (const auto& o : engine().objects())
        if (o->name() == name && o->live()) return o->transform().localScale().x;
      return -1.0f;  // not shown
    };
    click("pause");
    EXPECT_NEAR(scale("PauseMenu"), c.pause, 1e-4);
    click("info");
    EXPECT_NEAR(scale("InfoMenu"), c.help, 1e-4);
    click("info-close");
    click("resume");
    timedResult(1, 4);
    EXPECT_NEAR(scale("TimeModeWhoIsWinBlue"), c.winner, 1e-4);
  }
}

}  // namespace
}  // namespace ka::test
