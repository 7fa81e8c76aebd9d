// The match screen's actions: pause and resume, slow motion, rematch, the main menu, the sound and
// music switches, the info panel and the rate prompt.

#include "kit/game_test.h"
#include "platform/engine/sound.h"
#include "platform/ui/ui.h"
#include "presentation/sound_effects.h"

namespace ka::test {
namespace {

// Drives the match screen the way a player does: start() opens a match, click() presses a control
// by its name, and the checks read labels, visibility, the time scale and the game's static
// fields. Many tests write those static fields directly to reach a state without playing for it,
// then run frame() so that the game acts on it. takePlayed() is called just before an action so
// that the next call reports only the sounds of that action. The fixture itself adds only a way to
// read labels that the pause has hidden.
class MatchScreen : public GameTest {
 protected:
  /// The text a label holds, shown or not.
  std::string textOf(const char* name) {
    // Destroyed objects are passed over because the engine's list can still hold them, and so is
    // an object of the right name without a Label. The first match wins.
    for (const auto& o : engine().objects())
      if (o->name() == name && !o->destroyed())
        if (const Label* l = o->get<Label>()) return l->text();
    return "?";
  }
};

TEST_F(MatchScreen, PauseStopsGameTimeAndResumeBringsThePlayBack) {
  struct Case {
    const char* mode;
    int players;
    bool viaPanel;  // resume with the panel's button, else with the pause action again
  } cases[] = {{"crazy", 1, true}, {"crazy", 2, false}, {"real", 1, false}, {"real", 2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(c.players) + "P" + (c.viaPanel ? " panel" : ""));
    start(c.mode, c.players);
    runSeconds(2);
    BlueKickScore::score = 2;
    RedKickScore::score = 1;
    frame();
    takePlayed();
    click("pause");
    EXPECT_EQ(countOf(takePlayed(), "click"), 1);
    EXPECT_TRUE(HUDController::paused);
    EXPECT_EQ(timeScale(), 0);
    const double t = gameTime();
    const std::string clock = textOf("clock"), blue = textOf("blue-points");
    const Vec2 bluePos = body(Side::Blue).transform().position();
    EXPECT_TRUE(shown("resume"));
    EXPECT_FALSE(shown("pause")) << "neither mode's pause button";
    EXPECT_FALSE(shown("blue-punch"));
    EXPECT_FALSE(shown("red-punch"));
    EXPECT_FALSE(visible(hud().TimeModeUI));
    EXPECT_FALSE(visible(hud().RealModeUI));
    runSeconds(5);
    EXPECT_EQ(gameTime(), t);
    EXPECT_EQ(textOf("clock"), clock);
    EXPECT_EQ(textOf("blue-points"), blue);
    EXPECT_EQ(BlueKickScore::score, 2);
    EXPECT_EQ(body(Side::Blue).transform().position().x, bluePos.x) << "no physics while paused";

    if (c.viaPanel)
      click("resume");
    else
      hud().EnablePauseMenu();
    frame();
    EXPECT_FALSE(HUDController::paused);
    EXPECT_EQ(timeScale(), 1);
    EXPECT_FALSE(shown("resume"));
    EXPECT_TRUE(usable("pause"));
    EXPECT_TRUE(shown("blue-punch"));
    EXPECT_EQ(shown("red-punch"), c.players == 2) << "the computer's side has no pad";
    const bool crazy = std::string(c.mode) != "real";
    EXPECT_TRUE(visible(crazy ? hud().TimeModeUI : hud().RealModeUI));
    EXPECT_EQ(label("clock").has_value(), crazy);
    EXPECT_EQ(label("round").has_value(), !crazy);
    EXPECT_GT(gameTime(), t);
  }
}

TEST_F(MatchScreen, SlowTogglesTheTimeScaleAndIsNotTiedToThePause) {
  start("crazy", 2);
  takePlayed();
  click("slow");
  EXPECT_DOUBLE_EQ(timeScale(), 0.4);
  click("slow");
  EXPECT_DOUBLE_EQ(timeScale(), 1);
  EXPECT_EQ(countOf(takePlayed(), "click"), 0) << "no click for slow motion";
  click("slow");
  click("pause");
  EXPECT_EQ(timeScale(), 0);
  // The scale has gone 1, 0.4, then 0 with the pause, and this call brings it to 1 while `paused`
  // stays true. A time scale above 0 therefore does not prove that the match is resumed.
  hud().Slow();  // the slow control is hidden with the pause button; the action itself
  EXPECT_DOUBLE_EQ(timeScale(), 1);
  EXPECT_TRUE(HUDController::paused);
  EXPECT_TRUE(shown("resume"));
  click("resume");
  EXPECT_DOUBLE_EQ(timeScale(), 1);
}

TEST_F(MatchScreen, ARematchStartsANewMatchInTheSameModeEvenWithAStaleReloadRequest) {
  for (const char* mode : {"crazy", "kick"}) {
    SCOPED_TRACE(mode);
    start(mode, 2);
    // Leaves a twentieth of a second on the clock, so the match ends through its own timer without
    // playing out the 30 seconds.
    the<TimerMode>().timer = 0.05f;
    BlueKickScore::score = 4;
    ASSERT_TRUE(runUntil([&] { return engine().resultShown(); }, 32));
    frame();
    // A fighter turns over after the final whistle.
    HUDController::reloaded = true;
    click("rematch");
    frame();
    EXPECT_FALSE(HUDController::reloaded);
    EXPECT_EQ(label("clock"), "30");
    EXPECT_EQ(label("blue-points"), "0");
    EXPECT_EQ(label("red-points"), "0");
    EXPECT_EQ(ads::PunchesPerGame, 0);
    // One line comes from start() and one from the rematch. The second mode expects 2 as well, so
    // the count has to begin anew with each start().
    EXPECT_EQ(logCountStarting("levelId = "), 2) << "a new arena is drawn";
    // Kick mode is crazy mode with kickBoxing on top, so crazyMode is true for both and only the
    // next flag tells them apart.
    EXPECT_EQ(ads::crazyMode, true);
    EXPECT_EQ(ads::kickBoxing, std::string(mode) == "kick");
    EXPECT_TRUE(shown("blue-punch"));
    EXPECT_TRUE(shown("pause"));
    EXPECT_FALSE(shown("rematch"));
  }
  // From the pause panel, in real mode with the request left over from a turnover.
  start("real", 2);
  the<RealMode>().PunchLeft();
  frame();
  click("pause");
  HUDController::reloaded = true;
  // Zero differs from the 3 lives of a new match, so a rematch that took over the saved lives
  // would show up below.
  RealMode::saveLeftLifes = RealMode::saveRightLifes = 0;
  click("rematch");
  frame();
  EXPECT_FALSE(HUDController::paused);
  EXPECT_EQ(timeScale(), 1);
  EXPECT_EQ(RealMode::leftLifes, 3);
  EXPECT_EQ(RealMode::rightLifes, 3);
  EXPECT_EQ(label("round"), "ROUND 1");
  // Gives a point that is counted late, after the reload, the time to appear.
  frame(5);
  EXPECT_EQ(RealModeTextBlue::score + RealModeTextRed::score, 0);
}

TEST_F(MatchScreen, MenuLeavesForTheMainMenu) {
  start("crazy", 2);
  click("pause");
  takePlayed();
  click("menu");
  EXPECT_EQ(engine().sceneName(), "MainMenu");
  EXPECT_EQ(countOf(takePlayed(), "click"), 1);
}

TEST_F(MatchScreen, SoundAndMusicSwitchesWithTheirCovers) {
  struct Switch {
    const char* button;
    const char* cover;
    bool* on;
  } switches[] = {{"sound", "sound-off", &HUDController::enableSound},
                  {"music", "music-off", &HUDController::enableMusic}};
  for (const Switch& s : switches) {
    SCOPED_TRACE(s.button);
    start("crazy", 2);
    HUDController::levelId = 2;  // an arena with match music
    frame();
    SoundEmitter* music = the<ads>().gameObject().get<SoundEmitter>();
    const bool tracks = !the<ads>().audioList.empty();
    EXPECT_EQ(music->isPlaying(), tracks);
    click("pause");
    EXPECT_TRUE(usable(s.button));
    EXPECT_FALSE(shown(s.cover));
    takePlayed();
    click(s.button);  // off: one last click
    EXPECT_FALSE(*s.on);
    EXPECT_EQ(countOf(takePlayed(), "click"), 1);
    EXPECT_FALSE(usable(s.button));
    EXPECT_TRUE(shown(s.cover));
    const bool musicOff = s.on == &HUDController::enableMusic;
    frame();
    EXPECT_EQ(music->isPlaying(), tracks && !musicOff) << "the match track stops in the next frame";
    // The panel shows the switch's state when it opens again.
    click("resume");
    click("pause");
    EXPECT_FALSE(usable(s.button));
    EXPECT_TRUE(shown(s.cover));
    takePlayed();
    click(s.cover);  // on again: no click, since sound may have been off
    EXPECT_TRUE(*s.on);
    EXPECT_EQ(countOf(takePlayed(), "click"), musicOff ? 1 : 0);
    EXPECT_TRUE(usable(s.button));
    EXPECT_FALSE(shown(s.cover));
    frame();
    EXPECT_EQ(music->isPlaying(), tracks);
  }
  // With sound off no button clicks.
  HUDController::enableSound = false;
  takePlayed();
  click("info");
  click("info-close");
  click("resume");
  EXPECT_EQ(countOf(takePlayed(), "click"), 0);
}

TEST_F(MatchScreen, TheInfoPanelOpensAndCloses) {
  start("crazy", 2);
  click("pause");
  takePlayed();
  click("info");
  EXPECT_TRUE(visible(hud().InfoMenu));
  EXPECT_TRUE(shown("info-close"));
  click("info-close");
  EXPECT_FALSE(visible(hud().InfoMenu));
  EXPECT_FALSE(shown("info-close"));
  EXPECT_EQ(countOf(takePlayed(), "click"), 2);
  EXPECT_TRUE(HUDController::paused);
}

TEST_F(MatchScreen, RateOpensTheStorePageFromTheSettings) {
  const std::string fallback = "https://play.google.com/store/apps/details?id=com.knockabout.game";
  struct Case {
    const char* settings;
    std::string opened;
  } cases[] = {
      {"", fallback},
      {"# our own store\nstore.host = store.example.org\nstore.app = org.example.knock_about\n",
       "https://store.example.org/store/apps/details?id=org.example.knock_about"},
      {"store.host = evil.example/x?id=\n", fallback},
      {"store.host = -o\n", fallback},
      {"store.host = a b\n", fallback},
      {"store.host =\n", fallback},
      {"store.app = a&b=c\n", fallback},
      {"store.app = x y\nstore.host = ok.example\n", "https://ok.example/store/apps/details?id=com.knockabout.game"},
  };
  // Each setting falls back by itself: in the last case the bad app name gives way to the default
  // while the good host is kept. A host with a slash, a space or a leading dash, or an empty one,
  // is refused, as is an app name with a space, & or =.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    settings = c.settings;
    start("crazy", 2);
    the<TimerMode>().timer = 0.05f;
    ASSERT_TRUE(runUntil([&] { return engine().resultShown(); }, 32));
    frame();
    click("rate-open");
    EXPECT_TRUE(shown("rate"));
    click("rate");
    EXPECT_FALSE(shown("rate"));
    // Stops the test before the first entry is read from an empty list, and shows that one press
    // opens exactly one page.
    ASSERT_EQ(browser().opened().size(), 1u);
    EXPECT_EQ(browser().opened()[0], c.opened);
  }
}

TEST_F(MatchScreen, TheWhistleBetweenRoundsAndTheResultSound) {
  // Compared with the start of the game's log lines, so the spelling has to stay exactly as the
  // game writes it.
  const std::string line = "there is no audisource! or audio is playing";
  struct Case {
    bool sound;
    int whistles, lines;
  } cases[] = {{true, 1, 0}, {false, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sound ? "sound on" : "sound off");
    start("real", 2);
    HUDController::enableSound = c.sound;
    takePlayed();
    // Three punches use up the 3 lives of a side, which ends the round and calls for the whistle.
    for (int i = 0; i < 3; ++i) the<RealMode>().PunchLeft();
    frame(2);
    EXPECT_EQ(countOf(takePlayed(), "whistle"), c.whistles);
    EXPECT_EQ(logCountStarting(line), c.lines) << "with sound off the whistle is not even tried";
  }
  // Asked again while it still sounds, or with sound off, it says why it stays silent.
  start("real", 2);
  takePlayed();
  the<Audio>().PlayWhisstle();
  the<Audio>().PlayWhisstle();
  EXPECT_EQ(countOf(takePlayed(), "whistle"), 1);
  EXPECT_EQ(logCountStarting(line), 1);
  HUDController::enableSound = false;
  // Two seconds let the first whistle finish, so the next refusal is due to the sound switch and
  // not to a whistle still playing. The log count then goes from 1 to 2.
  frame(2 * kFramesPerSecond);
  the<Audio>().PlayWhisstle();
  EXPECT_EQ(logCountStarting(line), 2);
  the<Arena>().playSound();
  EXPECT_TRUE(takePlayed().empty());
  HUDController::enableSound = true;
  the<Arena>().playSound();
  EXPECT_EQ(takePlayed(), (std::vector<std::string>{"bell", "cheer"})) << "real mode always ends in a win";
}

TEST_F(MatchScreen, TheCrowdCheersAWinAndNotADraw) {
  // Two draws, one without points and one with, and a win for each side: 3:3 gets the bell alone,
  // while 4:2 and 1:5 add the cheer.
  struct Case {
    int blue, red;
    std::vector<std::string> heard;
  } cases[] = {{0, 0, {"bell"}}, {3, 3, {"bell"}}, {4, 2, {"bell", "cheer"}}, {1, 5, {"bell", "cheer"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.blue) + ":" + std::to_string(c.red));
    start("crazy", 2);
    BlueKickScore::score = c.blue;
    RedKickScore::score = c.red;
    // Asks for the result directly instead of running the clock down; the single frame below must
    // then play it. The whole list is compared, so an extra sound or another order fails too.
    TimerMode::showTimeModeWinner = true;
    takePlayed();
    frame();
    EXPECT_EQ(takePlayed(), c.heard);
  }
}

}  // namespace
}  // namespace ka::test
