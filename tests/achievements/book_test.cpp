// The achievement book in the first scene of the app: awards and their notifications, the king
// check, the full reset, one book and one canvas across loads, and the earned list across runs.

#include <gtest/gtest.h>

#include "kit/game_test.h"
#include "match/hud_controller.h"
#include "menus/canvasforever.h"
#include "platform/engine/sound.h"

namespace ka::test {
namespace {

class Book : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    launch();
  }
  GameObject* canvas() { return engine().findWithTag("canvas"); }
  /// Calls the award operation of each id, 0 to 19.
  void awardEach(const std::vector<int>& ids) {
    using Op = void (*)(ads&);
    static const Op ops[20] = {[](ads& b) { b.AchFirstPunch(); },     [](ads& b) { b.AchPlay5Matches(); },
                               [](ads& b) { b.AchFirstWin(); },       [](ads& b) { b.AchSuperFast(); },
                               [](ads& b) { b.AchReferee(); },        [](ads& b) { b.Ach100Punches(); },
                               [](ads& b) { b.AchPlay10Matches(); },  [](ads& b) { b.AchWin10Matches(); },
                               [](ads& b) { b.AchRabbitSpeed(); },    [](ads& b) { b.AchNobodyWins(); },
                               [](ads& b) { b.Ach250Punches(); },     [](ads& b) { b.AchPlay25Matches(); },
                               [](ads& b) { b.AchWin25Matches(); },   [](ads& b) { b.AchLightSpeed(); },
                               [](ads& b) { b.AchLooking(); },        [](ads& b) { b.Ach500Punches(); },
                               [](ads& b) { b.AchPlay100Matches(); }, [](ads& b) { b.AchWin50Matches(); },
                               [](ads& b) { b.AchCheaterSpeed(); },   [](ads& b) { b.AchKeepCalm(); }};
    for (int id : ids) ops[id](book());
  }
  static std::vector<int> range(int from, int to) {
    std::vector<int> v;
    for (int i = from; i < to; ++i) v.push_back(i);
    return v;
  }
};

// ---- Awards ----

TEST_F(Book, AnAwardRunsOncePerStoreWithANotificationOnTheCanvas) {
  // Each award operation stands for its own id, key and notification.
  for (int id = 0; id < 20; ++id) {
    SCOPED_TRACE(id);
    // The ids pile up in one run, so at id 19 all twenty are earned and the king falls due. Its
    // award takes three seconds and the loop lets no time pass, so id 20 does not turn up in these
    // lists.
    const Awarded first = awardedBy([&] { awardEach({id}); });
    EXPECT_EQ(first.ids, std::vector<int>{id});
    EXPECT_EQ(first.notifications, 1u);
    EXPECT_EQ(store().get(keys::achievement(id)), 1);
    const Awarded again = awardedBy([&] { awardEach({id}); });
    EXPECT_TRUE(again.ids.empty());
    EXPECT_EQ(again.notifications, 0u);
  }
}

TEST_F(Book, NotificationHangsOnTheCanvasAtTheBooksDepthWithNoRotation) {
  // The book and the canvas are moved to different places, so that the source of each coordinate
  // shows: x and y of 0 mean the canvas's own position, and the depth of 3 can come from the book
  // alone.
  book().transform().setPosition(Vec3{4, -2, 3});
  canvas()->transform().setPosition(Vec3{100, 50, 0});
  book().AchSuperFast();
  ASSERT_EQ(notifications().size(), 1u);
  GameObject& note = notifications()[0]->gameObject();
  EXPECT_EQ(note.parent(), canvas());
  const Vec3 local = note.transform().localPosition();
  EXPECT_EQ(local.x, 0);
  EXPECT_EQ(local.y, 0);
  EXPECT_EQ(local.z, 3);
  EXPECT_EQ(note.transform().localRotation(), 0);
  EXPECT_TRUE(ads::itIsAch);
}

TEST_F(Book, ItIsAchFallsThreeRealSecondsAfterTheFirstOfCloseAwards) {
  book().AchSuperFast();
  EXPECT_TRUE(ads::itIsAch);
  runSeconds(1);
  book().AchReferee();
  // One second has gone by since the first award, so this stops one frame short of its three.
  runSeconds(2 - kFrame);
  EXPECT_TRUE(ads::itIsAch);
  frame();
  EXPECT_FALSE(ads::itIsAch) << "three seconds after the first award, not the second";
  // The second award's own routine finds the flag down and leaves it so.
  runSeconds(2);
  // Five seconds after the first award and four after the second, so both waits are over.
  EXPECT_FALSE(ads::itIsAch);
}

TEST_F(Book, TwoAwardsInOneFrameShowTwoNotificationsAtOnePlace) {
  const Awarded a = awardedBy([&] { awardEach({3, 4}); });
  EXPECT_EQ(a.ids, (std::vector<int>{3, 4}));
  ASSERT_EQ(a.notifications, 2u);
  const auto notes = notifications();
  EXPECT_EQ(notes[0]->gameObject().parent(), notes[1]->gameObject().parent());
  // World positions are compared here, so the two notifications really lie on top of each other.
  EXPECT_EQ(notes[0]->transform().position3(), notes[1]->transform().position3());
  EXPECT_NE(notes[0]->gameObject().name(), notes[1]->gameObject().name()) << "each its own template";
}

// ---- Notifications ----

TEST_F(Book, NotificationChimesOnlyWithSoundOn) {
  for (bool sound : {true, false}) {
    SCOPED_TRACE(sound ? "sound on" : "sound off");
    // An empty store for each round, as an award already earned in the first would show nothing in
    // the second.
    restartWith({});
    HUDController::enableSound = sound;
    // Drops whatever the launch played, so that the count below is the notification's alone.
    audio().clear();
    book().AchFirstWin();
    frame();  // the notification's first frame
    ASSERT_EQ(notifications().size(), 1u);
    ASSERT_EQ(audio().played().size(), sound ? 1u : 0u);
    if (sound) {
      EXPECT_EQ(audio().played()[0].clip, notifications()[0]->gameObject().get<SoundEmitter>()->clip()->name);
    }
  }
}

TEST_F(Book, NotificationLeavesThreeRealSecondsAfterItsFirstFrameWhateverTheScene) {
  book().AchFirstWin();
  frame();  // first frame: its wait starts
  // Taken after the first frame, because the notification's wait counts from there and not from
  // the award.
  const double start = realTime();
  GameObject* first = canvas();
  // Two loads follow, of different scenes, to show that neither takes the notification or its
  // canvas away.
  engine().loadScene("MainMenu");
  frame();
  ASSERT_EQ(notifications().size(), 1u) << "kept across the load";
  EXPECT_EQ(notifications()[0]->gameObject().parent(), first);
  engine().loadScene("Testbed");
  frame();
  ASSERT_EQ(notifications().size(), 1u);
  // Cleared so that the exact comparison below sees just what the last frames log.
  clearLog();
  runToJustBefore(start + 3);
  EXPECT_EQ(notifications().size(), 1u);
  EXPECT_EQ(logCount("deleting ach notification"), 0);
  frame();
  EXPECT_TRUE(notifications().empty());
  EXPECT_EQ(log(), std::vector<std::string>{"deleting ach notification"});
  frame();
  EXPECT_EQ(engine().findWithTag("canvas"), first) << "the canvas stays when its notification goes";
}

TEST_F(Book, NotificationStaysThroughAPauseAndGoesOneFrameAfterIt) {
  // Not in the app's first frame: a wait that starts within one frame step of the clock's zero
  // cannot push its end out of reach.
  runSeconds(1);
  book().AchFirstWin();
  frame();
  runSeconds(1);
  engine().clock().setTimeScale(0);
  // Far longer than the three-second wait, so a wait that ran on through the pause would have
  // ended here.
  runSeconds(10);
  EXPECT_EQ(notifications().size(), 1u);
  EXPECT_TRUE(ads::itIsAch) << "the book's own wait stands still as well";
  engine().clock().setTimeScale(1);
  // The wait's end has passed by now, but the first frame after the pause still shows the
  // notification; the second removes it.
  frame();
  EXPECT_EQ(notifications().size(), 1u);
  frame();
  EXPECT_TRUE(notifications().empty());
  EXPECT_FALSE(ads::itIsAch);
  EXPECT_EQ(logCount("deleting ach notification"), 1);
}

// ---- The king check ----

struct KingCase {
  const char* name;
  std::vector<std::pair<std::string, int>> store;
  int kingCounter;      // after the first frame of a run on that store
  bool kingFlagAtOnce;  // "AchKing" right after it
  // True just for a king earned during this run, so it is false where the store already holds id
  // 20.
  bool kingAwarded;     // id 20 three real seconds later
};

TEST_F(Book, KingCheckAtTheStartOfARun) {
  // Takes both lists by value, so the lists it is called with stay as they are and can serve
  // several cases.
  auto with = [](std::vector<std::pair<std::string, int>> a, std::vector<std::pair<std::string, int>> b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  std::vector<std::pair<std::string, int>> twenty, all;
  for (int id = 0; id < 20; ++id) twenty.emplace_back(keys::achievement(id), 1);
  all = with(twenty, {{"20", 1}, {keys::AchKing, 1}});
  const std::vector<KingCase> cases = {
      {"first run", {}, 20, false, false},
      {"ids 0 and 1 count too", earned({0, 1, 7}), 17, false, false},
      {"all 21", all, -1, true, false},
      // The last run ended during the king's three-second wait: the award resumes.
      {"twenty, king already started", with(twenty, {{keys::AchKing, 1}}), 0, true, true},
      {"twenty, king never started", twenty, 0, true, true},
      {"counters are not achievements", {{keys::GamePlays, 30}, {keys::Punches, 600}}, 20, false, false},
  };
  for (const KingCase& c : cases) {
    SCOPED_TRACE(c.name);
    restartWith(c.store);
    // The counter is 20 less the number of ids earned, the king included: three earned give 17,
    // twenty give 0 and all 21 give -1.
    EXPECT_EQ(ads::kingCounter, c.kingCounter);
    EXPECT_EQ(store().get(keys::AchKing), c.kingFlagAtOnce ? 1 : 0);
    // Noted before the wait, to tell a king loaded from the store from one awarded in this run.
    const bool kingBefore = book().boolList[20] == 1;
    runSeconds(3);
    EXPECT_EQ(book().boolList[20] == 1 && !kingBefore, c.kingAwarded);
    EXPECT_EQ(notifications().size(), c.kingAwarded ? 1u : 0u);
    EXPECT_EQ(ads::kingCounter, c.kingCounter) << "the king's award runs no king check";
  }
}

TEST_F(Book, TwentiethThroughACheckedAwardBringsTheKingThreeSecondsLater) {
  std::vector<std::pair<std::string, int>> nineteen;
  // Leaves out id 7, so that AchWin10Matches below is the twentieth award.
  for (int id = 0; id < 20; ++id)
    if (id != 7) nineteen.emplace_back(keys::achievement(id), 1);
  restartWith(nineteen);
  ASSERT_EQ(ads::kingCounter, 1);

  // Read before the award, since the three seconds to the king count from this moment.
  const double awardedAt = realTime();
  const Awarded a = awardedBy([&] { book().AchWin10Matches(); });
  EXPECT_EQ(a.ids, std::vector<int>{7});
  EXPECT_EQ(a.notifications, 1u);
  EXPECT_EQ(ads::kingCounter, 0);
  EXPECT_EQ(store().get(keys::AchKing), 1) << "from the moment of the check";
  // The flag and the award are separate entries. Between the two, the store says that the king has
  // started but is not yet earned, which is the state a later run resumes from.
  EXPECT_EQ(store().get("20"), 0);

  runToJustBefore(awardedAt + 3);
  EXPECT_EQ(store().get("20"), 0);
  EXPECT_EQ(book().boolList[20], 0);
  // The single frame in which the three seconds run out.
  const Awarded king = awardedBy([&] { frame(); });
  EXPECT_EQ(king.ids, std::vector<int>{20});
  EXPECT_EQ(store().get("20"), 1);
  ASSERT_EQ(king.notifications, 1u);
  // The notification of id 7 may still be up, so the king's is taken from the end of the list.
  GameObject& note = notifications().back()->gameObject();
  EXPECT_EQ(note.parent(), canvas());
  // The flag raised by id 7 is due to fall after the same three seconds. It must still be up after
  // this frame, as the king has just been awarded.
  EXPECT_TRUE(ads::itIsAch);
  EXPECT_EQ(ads::kingCounter, 0);

  // The next king check counts all 21.
  restart();
  EXPECT_EQ(ads::kingCounter, -1);
  EXPECT_TRUE(notifications().empty());
}

TEST_F(Book, IdsZeroAndOneLeaveTheCountToTheNextCheck) {
  // These two awards run no king check. Even as the twentieth they leave the counter at 1 and the
  // king's flag unset.
  for (int last : {0, 1}) {
    SCOPED_TRACE(last);
    std::vector<std::pair<std::string, int>> others;
    for (int id = 0; id < 20; ++id)
      if (id != last) others.emplace_back(keys::achievement(id), 1);
    restartWith(others);
    ASSERT_EQ(ads::kingCounter, 1);
    awardEach({last});
    EXPECT_EQ(ads::kingCounter, 1);
    EXPECT_EQ(store().get(keys::AchKing), 0);
    // Longer than the king's three seconds, so a wait started by mistake would show.
    runSeconds(4);
    EXPECT_EQ(book().boolList[20], 0) << "no king without a check";
    // The next run's check finds twenty and starts the king.
    restart();
    EXPECT_EQ(ads::kingCounter, 0);
    EXPECT_EQ(store().get(keys::AchKing), 1);
    runSeconds(3);
    EXPECT_EQ(book().boolList[20], 1);
    EXPECT_EQ(store().get("20"), 1);
  }
}

TEST_F(Book, CheckedAwardsRecountEverythingEarned) {
  ASSERT_EQ(ads::kingCounter, 20);
  // Two awards without a check leave the counter at 20. The next one, id 2, does check and counts
  // all three at once: 20 - 3 = 17.
  awardEach({0, 1});
  EXPECT_EQ(ads::kingCounter, 20);
  awardEach({2});
  EXPECT_EQ(ads::kingCounter, 17);
  // A check on its own counts afresh and does not subtract again, so the counter stays at 17.
  book().AchKingChecker();
  EXPECT_EQ(ads::kingCounter, 17);
}

// ---- Full reset ----

TEST_F(Book, FullResetIsAFirstRunExceptForTheKingCounter) {
  // Fills the store with achievements, counters, flags and boxers, so that a key the reset forgets
  // would be left over below.
  std::vector<std::pair<std::string, int>> everything;
  for (int id = 0; id <= 20; ++id) everything.emplace_back(keys::achievement(id), 1);
  for (const char* k : {keys::GamePlays, keys::GameWins, keys::Punches, keys::GameEqual})
    everything.emplace_back(k, 120);
  for (const char* k : {keys::ZeroZeroEqual, keys::FirstPunch, keys::GotLookingAch, keys::AchKing})
    everything.emplace_back(k, 1);
  for (int n = 1; n <= 6; ++n) everything.emplace_back(keys::boxer(n), 1);
  restartWith(everything);
  ASSERT_EQ(ads::kingCounter, -1);

  book().AAAAAAAAAAAAAAAAAAAAAAASETTTTTTTTTTTTTTTTT();
  EXPECT_TRUE(store().entries().empty());
  for (int entry : book().boolList) EXPECT_EQ(entry, 0);
  EXPECT_EQ(ads::kingCounter, -1) << "no king check in the reset";
  // One frame is enough for the emptied store to reach the disk, where the file remains but holds
  // no text.
  frame();
  EXPECT_EQ(readFile(saveDir() / SavedStore::kFileName), "");

  // The next match is match 1 and the next punch the first.
  clearLog();
  book().OneMoreGame();
  EXPECT_EQ(log(), std::vector<std::string>{"GamePlays = 1"});
  // The first punch earns id 0 again, which is why the awards below start at 1.
  EXPECT_EQ(awardedBy([&] { book().OneMorePunch(); }).ids, std::vector<int>{0});

  // Every award runs again, and twenty of them bring the king once more.
  const Awarded again = awardedBy([&] { awardEach(range(1, 20)); });
  EXPECT_EQ(again.ids, range(1, 20));
  EXPECT_EQ(again.notifications, 19u);
  // Id 0 from the punch and the nineteen just awarded make twenty, so the king's wait has begun.
  EXPECT_EQ(ads::kingCounter, 0);
  EXPECT_EQ(store().get(keys::AchKing), 1);
  runSeconds(3);
  EXPECT_EQ(book().boolList[20], 1);
}

// ---- One book, one canvas ----

TEST_F(Book, ALaterLoadBringsCopiesThatRemoveThemselves) {
  ads* first = &book();
  GameObject* firstCanvas = canvas();
  book().AchSuperFast();
  // State only the surviving book holds: a fresh book would read the store again.
  first->boolList[12] = 1;
  // A value no count would give here: with ids 3 and 12 set, a king check would put 18 in its
  // place.
  ads::kingCounter = 11;

  for (int load = 0; load < 3; ++load) {
    engine().loadScene("MainMenu");
    frame();
    // Straight after the frame that carried out the load: the copies are gone already.
    EXPECT_EQ(engine().count<ads>(), 1u);
    EXPECT_EQ(engine().count<canvasforever>(), 1u);
    EXPECT_EQ(engine().find<ads>(), first);
    EXPECT_EQ(canvas(), firstCanvas);
    // Counted over all objects, because findWithTag returns a single one and would not show a
    // second canvas. Objects that are no longer live are left out.
    int tagged = 0;
    for (const auto& o : engine().objects())
      if (o->live() && o->tag() == "canvas") ++tagged;
    EXPECT_EQ(tagged, 1);
    // A further frame gives a second start of the book the chance to show in the values checked
    // next.
    frame();
    EXPECT_EQ(first->boolList[12], 1);
    EXPECT_EQ(first->boolList[3], 1);
    EXPECT_EQ(ads::kingCounter, 11) << "no second start of the book";
  }
  // The kept book still awards, on the kept canvas.
  book().AchReferee();
  EXPECT_EQ(notifications().back()->gameObject().parent(), firstCanvas);
}

// ---- Across runs ----

TEST_F(Book, EarnedListAndCountersOutliveARestart) {
  // The fifth game earns id 1, the first punch id 0 and the referee id 4. These three make the 17
  // expected after the restart.
  for (int i = 0; i < 5; ++i) book().OneMoreGame();
  book().OneMorePunch();
  book().AchReferee();
  ASSERT_EQ(book().boolList[1], 1);
  restart();
  EXPECT_EQ(book().boolList[0], 1);
  EXPECT_EQ(book().boolList[1], 1);
  EXPECT_EQ(book().boolList[4], 1);
  EXPECT_EQ(ads::kingCounter, 17);
  clearLog();
  // The same calls again in the new run: the counters go on from 5 and 1, and nothing is awarded
  // twice.
  const Awarded a = awardedBy([&] {
    book().OneMoreGame();
    book().OneMorePunch();
    book().AchReferee();
  });
  EXPECT_TRUE(a.ids.empty());
  EXPECT_EQ(a.notifications, 0u);
  EXPECT_EQ(log(), (std::vector<std::string>{"GamePlays = 6", "Punches = 2"}));
}

}  // namespace
}  // namespace ka::test
