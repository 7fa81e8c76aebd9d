// The menu: its pages and the way through them to a match, the camera's glide, the panels, the
// keys, and what the menu sets up when a match hands back to it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "art/sounds.h"
#include "kit/game_test.h"
#include "kit/param_names.h"
#include "menus/main_menu.h"
#include "menus/menu_focus.h"
#include "platform/engine/camera.h"
#include "platform/engine/sound.h"
#include "platform/ui/ui.h"

namespace ka::test {
namespace {

class Menu : public GameTest {
 protected:
  float cameraHeight() { return the<MainMenuCamera>().transform().position().y; }
  /// The page whose controls are on screen, told by a control only it has.
  std::string page() {
    for (auto [control, name] :
         {std::pair{"play", "main"}, std::pair{"one-player", "game-select"}, std::pair{"crazy", "mode-select"},
          std::pair{"fight", "character-select"}, std::pair{"achievement-0", "achievements"}})
      if (shown(control)) return name;
    return "";
  }
  int clicks() { return countOf(takePlayed(), "click"); }
};

TEST_F(Menu, ThePagesLeadToTheMatchAsChosen) {
  struct Case {
    std::vector<const char*> clicks;
    bool crazy, kick, computer;
  } cases[] = {
      {{"play", "one-player", "crazy", "fight"}, true, false, true},
      {{"play", "two-player", "kick", "fight"}, true, true, false},
      {{"play", "one-player", "real", "fight"}, false, false, true},
      // Back out and choose again: the last choice counts.
      {{"play", "two-player", "crazy", "back", "play", "one-player", "kick", "fight"}, true, true, true},
  };
  for (const Case& c : cases) {
    state::resetGameState();
    freshSave();
    launch();
    for (const char* name : c.clicks) {
      ASSERT_TRUE(shown(name)) << name << " is not on the " << page() << " page";
      click(name);
    }
    frame();
    EXPECT_EQ(engine().sceneName(), "Boxing");
    EXPECT_EQ(ads::crazyMode, c.crazy);
    EXPECT_EQ(ads::kickBoxing, c.kick);
    EXPECT_EQ(HUDController::SetComputerAi, c.computer);
    EXPECT_TRUE(ads::resetRealModeScores || c.crazy) << "a real match starts from 0:0";
    EXPECT_EQ(RoundText::roundCounter, 1);
  }
}

TEST_F(Menu, EachPageHasItsFlagAndItsCameraHeight) {
  launch();
  EXPECT_EQ(page(), "main");
  EXPECT_FLOAT_EQ(MainMenuCamera::cameraY, 29.6f);
  struct Step {
    const char* click;
    const char* page;
    float cameraY;
  } steps[] = {
      {"play", "game-select", 25.47f},
      {"one-player", "mode-select", 25.47f},  // the camera stays where the last page left it
      {"kick", "character-select", 7.2f},
      {"back", "main", 29.6f},
      {"achievements", "achievements", 21.6f},
      {"back", "main", 29.6f},
  };
  for (const Step& s : steps) {
    click(s.click);
    frame();
    EXPECT_EQ(page(), s.page) << "after " << s.click;
    EXPECT_FLOAT_EQ(MainMenuCamera::cameraY, s.cameraY) << "after " << s.click;
  }
}

TEST_F(Menu, TheCameraGlidesFromTheTitleToTheRingInOnePointOneTwoSeconds) {
  launch();
  // From the title's 29.6 to the ring's 7.2 at 20 units a second of game time: any page
  // operation works from any page.
  ASSERT_FLOAT_EQ(cameraHeight(), 29.6f);
  const double start = gameTime();
  the<MainMenu>().SetCrazyMode();
  while (cameraHeight() > 7.2f && gameTime() - start < 2) frame(1, 0.01);
  EXPECT_NEAR(gameTime() - start, 1.12, 0.011);
  EXPECT_FLOAT_EQ(cameraHeight(), 7.2f);
  frame(10);
  EXPECT_FLOAT_EQ(cameraHeight(), 7.2f) << "the glide overshot";
}

TEST_F(Menu, TheViewIsFifteenHighBelow756PixelsAndSeventeenFromThere) {
  for (auto [height, size] :
       {std::pair{755, 15.0f}, std::pair{756, 17.0f}, std::pair{480, 15.0f}, std::pair{1080, 17.0f}}) {
    boot(1, height);
    engine().loadSceneNow("MainMenu");
    frame();
    ASSERT_NE(engine().mainCamera(), nullptr);
    EXPECT_EQ(engine().mainCamera()->orthographicSize(), size) << height << " px";
  }
}

TEST_F(Menu, PanelsOpenAndCloseAndTheSwitchesTurnBackOn) {
  launch();
  clicks();
  MainMenu& menu = the<MainMenu>();
  menu.SettingsDisable();  // hidden already: nothing happens, not even a click
  frame();
  EXPECT_FALSE(shown("sound"));
  EXPECT_EQ(clicks(), 0);

  click("settings");
  EXPECT_TRUE(shown("sound"));
  click("sound");  // off: the last click is heard
  EXPECT_FALSE(HUDController::enableSound);
  EXPECT_FALSE(usable("sound"));
  EXPECT_TRUE(shown("sound-off"));
  click("sound-off");  // on again, silently
  EXPECT_TRUE(HUDController::enableSound);
  EXPECT_TRUE(usable("sound"));
  EXPECT_EQ(clicks(), 2) << "settings and sound off";

  click("music");
  EXPECT_FALSE(HUDController::enableMusic);
  EXPECT_FALSE(the<MainMenuCamera>().gameObject().get<SoundEmitter>()->isPlaying());
  click("music-off");
  EXPECT_TRUE(HUDController::enableMusic);
  EXPECT_TRUE(the<MainMenuCamera>().gameObject().get<SoundEmitter>()->isPlaying());
  click("settings-close");
  EXPECT_FALSE(shown("sound"));

  click("info");
  EXPECT_TRUE(shown("info-close"));
  click("info-close");
  EXPECT_FALSE(shown("info-close"));

  // Asked to play while it plays, the menu music stops.
  SoundEmitter& music = *the<MainMenuCamera>().gameObject().get<SoundEmitter>();
  ASSERT_TRUE(music.isPlaying());
  the<MainMenuCamera>().PlayMusic();
  EXPECT_FALSE(music.isPlaying());
}

TEST_F(Menu, EscGoesOnePageBackClosingAPanelFirstAndDoesNothingOnTheMainPage) {
  launch();
  key("Escape");
  EXPECT_EQ(page(), "main");
  EXPECT_EQ(engine().sceneName(), "MainMenu");
  click("play");
  click("one-player");
  click("settings-close");  // not on this page: nothing
  key("Escape");
  EXPECT_EQ(page(), "main");
  click("settings");
  key("Escape");
  EXPECT_FALSE(shown("sound")) << "Esc closes the open panel";
  EXPECT_EQ(page(), "main");
}

TEST_F(Menu, TheArrowKeysMoveAFocusThatReturnPresses) {
  launch();
  // Top to bottom, left to right: settings, info, play, achievements.
  for (int i = 0; i < 3; ++i) key("Down");
  key("Return");
  frame();
  EXPECT_EQ(page(), "game-select");
  key("Down");  // the first control of the new page
  key("Down");
  key("Down");
  key("Space");
  frame();
  EXPECT_EQ(page(), "mode-select");
  EXPECT_FALSE(HUDController::SetComputerAi) << "back, one player, two players: the third is two players";
}

TEST_F(Menu, AMatchLeftWhilePausedHandsBackARunningMenu) {
  start("crazy", /*players=*/1);
  // A notification on screen as the player pauses and leaves.
  book().AchFirstPunch();
  frame();
  ASSERT_FALSE(notifications().empty());
  click("pause");
  ASSERT_EQ(timeScale(), 0);
  BlueKickScore::score = 4;
  RedKickScore::score = 2;
  click("menu");
  frame();
  ASSERT_EQ(engine().sceneName(), "MainMenu");
  EXPECT_EQ(timeScale(), 1);
  EXPECT_EQ(BlueKickScore::score, 0);
  EXPECT_EQ(RedKickScore::score, 0);
  EXPECT_FLOAT_EQ(MainMenuCamera::cameraY, 29.6f);
  EXPECT_TRUE(runUntil([&] { return notifications().empty(); }, 64 * 10)) << "the notification never left";
  EXPECT_FALSE(ads::itIsAch);
}

TEST_F(Menu, AStaleTurnOverRequestDoesNotEndTheNewMatch) {
  launch();
  HUDController::reloaded = true;  // left by an earlier match
  for (const char* name : {"play", "two-player", "crazy", "fight"}) click(name);
  frame(30);
  ASSERT_EQ(engine().sceneName(), "Boxing");
  EXPECT_FALSE(HUDController::reloaded);
  EXPECT_NEAR(the<TimerMode>().timer, 30 - 30.0 / 64, 0.1) << "the match clock restarted";
}

/// Every page at the sizes the game is played at: no control a player can press lies under an
/// achievement card, and no two controls overlap.
class MenuLayout : public Menu, public ::testing::WithParamInterface<std::pair<int, int>> {
 protected:
  std::vector<std::pair<std::string, Rect>> controls() {
    std::vector<std::pair<std::string, Rect>> out;
    // Under an open panel nothing is reachable but the panel's own controls.
    const GameObject* panel = nullptr;
    engine().ui().forEachElement([&](const GameObject& o, Rect r, float) {
      if (const UiRect* u = o.get<UiRect>(); u && u->blocksInput()) {
        panel = &o;
        out.clear();
      }
      const Button* b = o.get<Button>();
      // A card's plate lies under the card itself: the card stands for both.
      if (!b || !b->interactable() || r.w < 1 || r.h < 1 || o.name().rfind("achievement-bg-", 0) == 0) return;
      for (const GameObject* p = &o; p; p = p->parent())
        if (!panel || p == panel) {
          out.emplace_back(o.name(), r);
          break;
        }
    });
    return out;
  }
  std::optional<Rect> card() {
    std::optional<Rect> out;
    engine().ui().forEachElement([&](const GameObject& o, Rect r, float) {
      if (o.name() == "achievement-card") out = r;
    });
    return out;
  }
};

TEST_P(MenuLayout, NoCardCoversAControlAndNoControlsOverlap) {
  const auto [w, h] = GetParam();
  boot(1, h);
  engine().setScreenSize(w, h);
  engine().loadSceneNow("MainMenu");
  frame();
  const std::vector<std::vector<const char*>> paths = {
      {}, {"play"}, {"play", "one-player"}, {"play", "one-player", "crazy"}, {"achievements"}, {"settings"}, {"info"}};
  for (const auto& path : paths) {
    std::string where = "main";
    for (const char* c : path) {
      click(c);
      where = c;
    }
    frame(64);  // the page has slid in
    book().AchFirstPunch();
    frame(32);  // the card rests
    const std::optional<Rect> c = card();
    ASSERT_TRUE(c) << "no card after " << where;
    const auto all = controls();
    for (size_t i = 0; i < all.size(); ++i) {
      EXPECT_FALSE(all[i].second.overlaps(*c))
          << all[i].first << " under the card after " << where << " at " << w << "x" << h;
      for (size_t j = i + 1; j < all.size(); ++j)
        EXPECT_FALSE(all[i].second.overlaps(all[j].second))
            << all[i].first << " and " << all[j].first << " overlap after " << where << " at " << w << "x" << h;
    }
    // Back to a fresh main page, and a book that can award the card again.
    book().AAAAAAAAAAAAAAAAAAAAAAASETTTTTTTTTTTTTTTTT();
    engine().loadSceneNow("MainMenu");
    frame();
  }
}

TEST_P(MenuLayout, OnTheAchievementsPageACardComesInAtTheTopClearOfEveryCard) {
  const auto [w, h] = GetParam();
  boot(1, h);
  engine().setScreenSize(w, h);
  engine().loadSceneNow("MainMenu");
  frame();
  // Earned cards in the top row's middle and along the bottom, where a card would come in.
  for (auto earn : {&ads::AchPlay5Matches, &ads::AchCheaterSpeed, &ads::AchKeepCalm}) (book().*earn)();
  frame(64 * 4);  // their own cards have come and gone
  engine().loadSceneNow("MainMenu");
  frame();
  click("achievements");
  frame(64);
  ASSERT_TRUE(usable("achievement-1"));
  book().AchFirstPunch();
  frame(32);
  const std::optional<Rect> c = card();
  ASSERT_TRUE(c);
  for (const auto& [name, r] : controls())
    EXPECT_FALSE(r.overlaps(*c)) << name << " under the card at " << w << "x" << h;
  // Back on the main page cards come in at the bottom again.
  frame(64 * 4);
  click("back");
  frame(64);
  book().AchFirstWin();
  frame(32);
  ASSERT_TRUE(card());
  EXPECT_GT(card()->y, float(h) / 2);
}

INSTANTIATE_TEST_SUITE_P(Sizes, MenuLayout,
                         ::testing::Values(std::pair{1280, 720}, std::pair{800, 480}, std::pair{2400, 1080},
                                           std::pair{1080, 2400}),
                         screenSizeName);

TEST_F(Menu, TheFocusStopsOnceOnEachEarnedCardNotOnItsPlate) {
  launch();
  book().AchFirstPunch();
  book().AchFirstWin();
  engine().loadSceneNow("MainMenu");
  frame();
  click("achievements");
  frame(64);
  std::vector<std::string> stops;
  for (int i = 0; i < 4; ++i) {
    click("focus-next");
    stops.push_back(the<content::MenuFocus>().focused());
  }
  EXPECT_EQ(stops, (std::vector<std::string>{"back", "achievement-0", "achievement-2", "back"}));
}

TEST_F(Menu, NoSoundIsMadeWhereNothingPlaysIt) {
  // A run without an audio device (here a recorder) makes no clip: they are recipes until a
  // device asks for their samples.
  launch();
  for (const char* name : {"play", "one-player", "crazy", "fight"}) click(name);
  frame(120);
  ASSERT_EQ(engine().sceneName(), "Boxing");
  for (const ClipRef& c : {content::sounds::punch(0), content::sounds::hit(), content::sounds::matchTrack(0),
                           content::sounds::menuTrack(), content::sounds::whistle()})
    EXPECT_FALSE(c->ready()) << c->name;
}

}  // namespace
}  // namespace ka::test
