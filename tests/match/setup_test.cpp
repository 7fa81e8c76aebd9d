// The match set-up: the three ways into the match scene told apart by the game state alone, the
// interface of each mode, the arenas and their odds, the character table and the blue side's
// saved keys.

#include <gtest/gtest.h>

#include <map>

#include "core/saved_keys.h"
#include "kit/game_test.h"
#include "match/real_mode.h"
#include "presentation/main_camera.h"

namespace ka::test {
namespace {

// Loads the "Boxing" scene under chosen static game state and reads back what the match set-up
// made of it: arenas, interface objects, fighters and saved keys. The state goes into static
// fields before the frame that runs the set-up, because that frame consumes it. The log tells a
// freshly drawn level from a kept one, while the helpers turn arenas and store keys into values
// that compare in one step. Tests that loop over cases call SetUp and TearDown themselves, so each
// pass starts from fresh state.
bool active(const Ref<GameObject>& o) { return o.get() && o->activeSelf(); }

/// The level ids written to the log, in order.
std::vector<int> drawnLevels(const std::vector<std::string>& log) {
  std::vector<int> out;
  // rfind with position 0 matches only at the start of the line. The prefix is ten characters
  // long, so "levelId = 4" leaves "4" to convert.
  for (const std::string& l : log)
    if (l.rfind("levelId = ", 0) == 0) out.push_back(std::stoi(l.substr(10)));
  return out;
}

/// Every "NBoxer" key in the store.
std::map<std::string, int> boxerKeys(const SavedStore& s) {
  std::map<std::string, int> out;
  // Matches "Boxer" anywhere in the key, so a key written under an unexpected id also turns up
  // when a test compares the whole map.
  for (const auto& [k, v] : s.entries())
    if (k.find("Boxer") != std::string::npos) out[k] = v;
  return out;
}

class SetUpMatch : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    presetMatch();
  }
  /// Which arenas are shown, as "forest city snow beach" flags.
  std::string arenas() {
    HUDController& h = hud();
    std::string s;
    for (const Ref<GameObject>* a : {&h.forestLevel, &h.bakuLevel, &h.snowLevel, &h.rioLevel})
      s += active(*a) ? '1' : '0';
    return s;
  }
  static std::string arenaOf(int levelId) {
    switch (levelId) {
      case 1: return "1000";
      case 2: return "0100";
      case 3: return "0010";
      case 4:
      case 5: return "0001";
      default: return "?";
    }
  }
  GameObject* objectNamed(const std::string& name, const GameObject* other) {
    for (const auto& o : engine().objects())
      if (o->name() == name && o.get() != other && !o->destroyed()) return o.get();
    return nullptr;
  }
};

TEST_F(SetUpMatch, TheThreeEntriesAreToldApartByTheGameStateAlone) {
  struct Case {
    const char* name;
    bool crazy;
    bool reloaded;
    int round;
    int level;  // 0: a new level is drawn
    bool newTimedMatch, newRealMatch;
  };
  // In crazy mode the round counter must not matter: a leftover 3 still means a new match. In real
  // mode, with no reset pending, round 1 starts a new match and rounds 2 and 3 keep the level.
  const Case cases[] = {
      {"new crazy match", true, false, 1, 0, true, false},
      {"new crazy match, round counter left over", true, false, 3, 0, true, false},
      {"new real match", false, false, 1, 0, false, true},
      {"next real round", false, false, 2, 3, false, false},
      {"third real round", false, false, 3, 3, false, false},
      {"real position reset in round one", false, true, 1, 4, false, false},
      {"real position reset in round two", false, true, 2, 4, false, false},
      {"crazy position reset", true, true, 1, 2, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The framework has already run SetUp once and will run TearDown once more after the loop, so
    // both must stand being called twice in a row.
    SetUp();
    ads::crazyMode = c.crazy;
    HUDController::reloaded = c.reloaded;
    RoundText::roundCounter = c.round;
    // The level sources get different values so the result shows which one was used: 3 for a next
    // real round, 4 for a real reset, 1 against the saved 2 for a crazy reset. The 77 below must
    // be replaced in every case.
    RealMode::levelId = c.crazy ? 1 : 3 + (c.reloaded ? 1 : 0);
    TimerMode::saveLevelId = 2;
    HUDController::levelId = 77;
    ads::PunchesPerGame = 7;
    TimerMode::saveTime = 12.5f;
    // The live and the saved score are equal, so a kept score reads 3 or 4 whichever of the two
    // the set-up goes by.
    BlueKickScore::score = TimerMode::saveBlueScore = 3;
    RedKickScore::score = TimerMode::saveRedScore = 4;
    ads::itIsAch = true;
    HUDController::paused = true;
    boot();
    // Time is stopped before the load, so the time scale of 1 checked below must come from the
    // set-up.
    engine().clock().setTimeScale(0);
    engine().loadSceneNow("Boxing");
    frame();

    const std::vector<int> drawn = drawnLevels(takeLog());
    if (c.level == 0) {
      ASSERT_EQ(drawn.size(), 1u);
      EXPECT_EQ(drawn[0], HUDController::levelId);
      EXPECT_GE(HUDController::levelId, 1);
      EXPECT_LE(HUDController::levelId, 5);
    } else {
      EXPECT_TRUE(drawn.empty());
      EXPECT_EQ(HUDController::levelId, c.level);
    }
    EXPECT_EQ(arenas(), arenaOf(HUDController::levelId));
    // Either kind of new match clears the punch count, but only a new timed match resets clock and
    // points: a new real match still reads 12.5, 3 and 4 here.
    EXPECT_EQ(ads::PunchesPerGame, c.newTimedMatch || c.newRealMatch ? 0 : 7);
    EXPECT_EQ(TimerMode::saveTime, c.newTimedMatch ? 30 : 12.5f);
    EXPECT_EQ(BlueKickScore::score, c.newTimedMatch ? 0 : 3);
    EXPECT_EQ(RedKickScore::score, c.newTimedMatch ? 0 : 4);
    // Every entry starts playing, unpaused, without a notification flag.
    EXPECT_FALSE(ads::itIsAch);
    EXPECT_FALSE(HUDController::paused);
    EXPECT_EQ(engine().clock().timeScale(), 1);
    EXPECT_NE(fighter(Side::Red), nullptr);
    EXPECT_NE(fighter(Side::Blue), nullptr);
    TearDown();
  }
}

TEST_F(SetUpMatch, EachModeShowsItsOwnInterfaceAndRealModeRepointsTheSharedFields) {
  for (bool crazy : {true, false}) {
    SCOPED_TRACE(crazy ? "crazy" : "real");
    SetUp();
    ads::crazyMode = crazy;
    startMatch();
    HUDController& h = hud();
    GameObject* realPause = h.pauseButtonRealMode.get();
    ASSERT_NE(realPause, nullptr);
    GameObject* crazyPause = objectNamed("pause", realPause);
    GameObject* crazyGroup = objectNamed("TimeModeUI", nullptr);
    ASSERT_NE(crazyPause, nullptr);
    ASSERT_NE(crazyGroup, nullptr);

    EXPECT_EQ(crazyPause->activeSelf(), crazy);
    EXPECT_EQ(realPause->activeSelf(), !crazy);
    EXPECT_EQ(crazyGroup->activeSelf(), crazy);
    EXPECT_EQ(active(h.RealModeUI), !crazy);
    EXPECT_EQ(active(h.TirednessBarLeft), !crazy);
    EXPECT_EQ(active(h.TirednessBarRight), !crazy);
    EXPECT_EQ(h.pauseButton.get(), crazy ? crazyPause : realPause);
    EXPECT_EQ(h.TimeModeUI.get(), crazy ? crazyGroup : h.RealModeUI.get());
    // The "pause" control a player reaches is the shown one.
    ASSERT_NE(engine().ui().control("pause"), nullptr);
    EXPECT_EQ(&engine().ui().control("pause")->gameObject(), crazy ? crazyPause : realPause);

    // The same in every mode: the frames and every screen hidden, the play controls shown.
    for (const Ref<GameObject>* o :
         {&h.topFrame, &h.bottomFrame, &h.PauseMenu, &h.TimeModeWhoIsWin, &h.TimeModeWhoIsWinBlue,
          &h.TimeModeWhoIsWinEqual, &h.InfoMenu, &h.ADBlock, &h.RatePromoText})
      EXPECT_FALSE(active(*o)) << (o->get() ? (*o)->name() : "missing");
    for (const Ref<GameObject>* o : {&h.bigButtonLeft, &h.bigButtonRight, &h.Referee})
      EXPECT_TRUE(active(*o)) << (o->get() ? (*o)->name() : "missing");

    // From now on, hiding through the shared fields hides the mode's own objects.
    h.pauseButton->setActive(false);
    h.TimeModeUI->setActive(false);
    EXPECT_FALSE(crazyPause->activeSelf());
    EXPECT_FALSE(realPause->activeSelf());
    EXPECT_FALSE(crazyGroup->activeSelf());
    EXPECT_FALSE(active(h.RealModeUI));
    h.pauseButton->setActive(true);
    EXPECT_EQ(crazyPause->activeSelf(), crazy);
    EXPECT_EQ(realPause->activeSelf(), !crazy);
    TearDown();
  }
}

TEST_F(SetUpMatch, EachLevelShowsOneArenaAndOtherIdsChangeNothing) {
  startMatch();
  HUDController& h = hud();
  for (int id = 1; id <= 5; ++id) {
    SCOPED_TRACE(id);
    HUDController::levelId = id;
    h.LevelBackgroundSet();
    EXPECT_EQ(arenas(), arenaOf(id));
  }
  // No single level gives "1111", "0110" or "0000", so a call that hid all arenas first, or fell
  // back to a default one, would show up.
  for (const char* before : {"1111", "0110", "0000"}) {
    for (int id : {0, 6, -1, 100}) {
      SCOPED_TRACE(testing::Message() << id << " over " << before);
      const Ref<GameObject>* all[] = {&h.forestLevel, &h.bakuLevel, &h.snowLevel, &h.rioLevel};
      for (int k = 0; k < 4; ++k) (*all[k])->setActive(before[k] == '1');
      HUDController::levelId = id;
      h.LevelBackgroundSet();
      EXPECT_EQ(arenas(), before);
    }
  }
}

TEST_F(SetUpMatch, NewMatchesDrawEveryLevelAlikeSoTheBeachComesUpTwiceAsOften) {
  std::map<int, int> counts;
  int draws = 0, repeats = 0;
  for (uint64_t seed : {1, 2, 3, 4}) {
    boot(seed);
    engine().loadSceneNow("Boxing");
    // 0 is no level id, so the first match of each seed never counts as a repeat.
    int previous = 0;
    for (int match = 0; match < 150; ++match) {
      // A rematch: a new match of the same mode, the scene loaded again.
      ads::resetRealModeScores = true;
      RoundText::roundCounter = 1;
      HUDController::reloaded = false;
      // The first match uses the scene loaded above. Later ones need two frames: one that ends
      // with the load and one that runs the new scene's set-up.
      if (match > 0) {
        engine().loadScene("Boxing");
        frame();  // the load, at the end of this frame
      }
      frame();
      const std::vector<int> drawn = drawnLevels(takeLog());
      ASSERT_EQ(drawn.size(), 1u);
      ASSERT_EQ(drawn[0], HUDController::levelId);
      ASSERT_EQ(arenas(), arenaOf(HUDController::levelId));
      ++counts[drawn[0]];
      repeats += drawn[0] == previous;
      previous = drawn[0];
      ++draws;
    }
  }
  // Four seeds of 150 matches make 600 draws, about 120 per level. The bounds are 78 and 162, and
  // for the beach, with 240 expected, 198 and 282.
  for (int id = 1; id <= 5; ++id) {
    EXPECT_GT(counts[id], draws * 13 / 100) << id;
    EXPECT_LT(counts[id], draws * 27 / 100) << id;
  }
  // Reading counts[id] above inserts missing ids, so the size is at least 5 here and only an id
  // outside the range can raise it.
  EXPECT_EQ(counts.size(), 5u) << "nothing outside 1 to 5";
  const int beach = counts[4] + counts[5];
  EXPECT_GT(beach, draws * 33 / 100);
  EXPECT_LT(beach, draws * 47 / 100);
  EXPECT_GT(repeats, 0) << "a new match may draw the arena of the last one";
}

TEST_F(SetUpMatch, TheCharacterTableSpawnsEachSideAndOnlyBlueWritesItsKey) {
  const char* red[] = {"red-Santa",       "red-Girl",         "red-Footballer",
                       "red-Latina Girl", "red-Street Boxer", "red-Brazilian"};
  const char* blue[] = {"blue-Girl",        "blue-Street Boxer", "blue-Footballer",
                        "blue-Latina Girl", "blue-Santa",        "blue-Brazilian"};
  for (int redId = 1; redId <= 6; ++redId) {
    const int blueId = redId % 6 + 1;  // never the red id, so a red key would show
    SCOPED_TRACE(testing::Message() << "red " << redId << ", blue " << blueId);
    SetUp();
    HUDController::LeftCharacterId = redId;
    HUDController::RightCharacterId = blueId;
    boot();
    store().deleteAll();
    engine().loadSceneNow("Boxing");
    frame();
    ASSERT_NE(fighter(Side::Red), nullptr);
    ASSERT_NE(fighter(Side::Blue), nullptr);
    EXPECT_EQ(fighter(Side::Red)->name(), red[redId - 1]);
    EXPECT_EQ(fighter(Side::Blue)->name(), blue[blueId - 1]);
    EXPECT_EQ(fighter(Side::Red)->transform().position(), hud().StartPositionForLeft->transform().position());
    EXPECT_EQ(fighter(Side::Blue)->transform().position(), hud().StartPositionForRight->transform().position());
    EXPECT_EQ(boxerKeys(store()), (std::map<std::string, int>{{std::to_string(blueId) + "Boxer", 1}}));
    TearDown();
  }
}

TEST_F(SetUpMatch, AnIdOutsideTheTableLeavesThatSideEmptyAndUnchecked) {
  struct Case {
    int red, blue;
  };
  for (const Case& c : {Case{0, 3}, Case{7, 3}, Case{-1, 3}, Case{2, 0}, Case{2, 7}, Case{2, -1}, Case{0, 0}}) {
    SCOPED_TRACE(testing::Message() << "red " << c.red << ", blue " << c.blue);
    SetUp();
    HUDController::LeftCharacterId = c.red;
    HUDController::RightCharacterId = c.blue;
    boot();
    store().deleteAll();
    // Every character already played: a check, if one ran, would award at once.
    for (int n = 1; n <= 6; ++n) store().set(std::to_string(n) + "Boxer", 1);
    // For blue 3 this leaves one character unplayed. For an id outside the table there is nothing
    // to erase, so all six keys stay and a check would find the set complete.
    store().erase(std::to_string(c.blue) + "Boxer");
    const auto keysBefore = boxerKeys(store());
    engine().loadSceneNow("Boxing");
    frame(3);
    const bool redIn = c.red >= 1 && c.red <= 6, blueIn = c.blue >= 1 && c.blue <= 6;
    EXPECT_EQ(fighter(Side::Red) != nullptr, redIn);
    EXPECT_EQ(fighter(Side::Blue) != nullptr, blueIn);
    EXPECT_EQ(engine().findWithTag("LeftBody") != nullptr, redIn);
    EXPECT_EQ(engine().findWithTag("RightBody") != nullptr, blueIn);
    if (!blueIn) {
      EXPECT_EQ(boxerKeys(store()), keysBefore);
      EXPECT_EQ(store().get(keys::GotLookingAch, 0), 0);
      EXPECT_EQ(store().get(keys::achievement(14), 0), 0);
    }
    // The match runs on with one fighter, punches and all.
    press("blue-punch");
    release("blue-punch");
    frame(30);
    TearDown();
  }
}

TEST_F(SetUpMatch, PlayingTheLastUnplayedCharacterOnBlueAwardsItInThatSetUp) {
  struct Case {
    const char* name;
    std::vector<int> played;
    int blue;
    bool awarded;
  };
  // The award needs all six keys once blue's is written: 1 to 5 plus 6 completes the set, while 1
  // to 5 plus 5 still lacks 6, even though red plays 6.
  const Case cases[] = {
      {"the sixth", {1, 2, 3, 4, 5}, 6, true},
      {"the first", {2, 3, 4, 5, 6}, 1, true},
      {"one still missing", {1, 2, 3, 4}, 6, false},
      {"a played one again", {1, 2, 3, 4, 5}, 5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    HUDController::LeftCharacterId = 6;  // the red side counts for nothing
    HUDController::RightCharacterId = c.blue;
    boot();
    store().deleteAll();
    for (int n : c.played) store().set(std::to_string(n) + "Boxer", 1);
    engine().loadSceneNow("Boxing");
    frame();
    // An award must reach the book's list, both store keys and the screen, with exactly one
    // notification.
    EXPECT_EQ(the<ads>().boolList[14], c.awarded ? 1 : 0);
    EXPECT_EQ(store().get(keys::achievement(14), 0), c.awarded ? 1 : 0);
    EXPECT_EQ(store().get(keys::GotLookingAch, 0), c.awarded ? 1 : 0);
    EXPECT_EQ(engine().count<AchNotification>(), c.awarded ? 1u : 0u);
    TearDown();
  }
}

TEST_F(SetUpMatch, TheRedPadIsHiddenInOnePlayerGamesWhileTheRedControlRuns) {
  for (bool onePlayer : {true, false}) {
    SCOPED_TRACE(onePlayer ? "one player" : "two players");
    SetUp();
    HUDController::SetComputerAi = onePlayer;
    startMatch();
    EXPECT_EQ(active(hud().LeftButton), !onePlayer);
    EXPECT_TRUE(active(hud().RightButton));
    RedButton* red = engine().find<RedButton>();
    ASSERT_NE(red, nullptr) << "the red control is live in every game";
    EXPECT_EQ(red->computerAi, onePlayer);
    EXPECT_EQ(red->buttonPressed, onePlayer) << "the computer's first cycle";
    TearDown();
  }
}

TEST_F(SetUpMatch, RefreshCharactersReplacesBothFightersAndWritesTheBlueKeyAgain) {
  HUDController::LeftCharacterId = 4;
  HUDController::RightCharacterId = 2;
  startMatch();
  // Gives the fighters time to leave their starting places, so the position checks below speak for
  // the new ones.
  frame(60);
  GameObject* oldRed = fighter(Side::Red);
  GameObject* oldBlue = fighter(Side::Blue);
  // The first set-up wrote this key already; without the erase, the final check would pass even if
  // the refresh wrote nothing.
  store().erase("2Boxer");
  hud().RefreshCharacters();
  // The old pointers are checked before another frame runs, while the destroyed objects can still
  // be read.
  EXPECT_TRUE(oldRed->destroyed());
  EXPECT_TRUE(oldBlue->destroyed());
  ASSERT_NE(fighter(Side::Red), nullptr);
  ASSERT_NE(fighter(Side::Blue), nullptr);
  EXPECT_NE(fighter(Side::Red), oldRed);
  EXPECT_NE(fighter(Side::Blue), oldBlue);
  EXPECT_EQ(fighter(Side::Red)->name(), "red-Latina Girl");
  EXPECT_EQ(fighter(Side::Blue)->name(), "blue-Street Boxer");
  EXPECT_EQ(fighter(Side::Red)->transform().position(), hud().StartPositionForLeft->transform().position());
  EXPECT_EQ(fighter(Side::Blue)->transform().position(), hud().StartPositionForRight->transform().position());
  // Counted with no frame in between: the replaced fighter's hand must already have dropped out.
  EXPECT_EQ(engine().count<RHandController>(), 1u);
  EXPECT_EQ(store().get("2Boxer", 0), 1);
  frame();
  // The controls looked their limbs up once, at the start; pressing them now must be harmless.
  for (int i = 0; i < 3; ++i) {
    press("blue-punch");
    release("blue-punch");
    press("red-punch");
    release("red-punch");
  }
  frame(30);
}

}  // namespace
}  // namespace ka::test
