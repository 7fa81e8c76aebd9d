// Touches that are hits: a fist (or in kick mode a foot) on the other head while its fighter's
// punch is under way, once per punch, and never once a result is due.

#include <set>

#include "kit/game_test.h"
#include "platform/physics/physics.h"
#include "platform/ui/ui.h"

namespace ka::test {
namespace {

// Contacts are mostly fed straight to the limb controllers by calling onContactBegin, so each test
// chooses the limb, the target and the order; one test lets the physics land the punch instead. A
// touch is judged by static state shared across the scene: the punch flags in BlueButton and
// RedButton, the result flags and the mode. A hit that counts lowers its side's punch flag, so a
// test must raise the flag again before it can expect another score.
class ContactScoring : public GameTest {};

TEST_F(ContactScoring, OnePunchScoresOnceAndBothFistsInOneStepScoreOnce) {
  start("crazy", 2);
  hit(Side::Blue);
  EXPECT_EQ(BlueKickScore::score, 1);
  EXPECT_FALSE(BlueButton::itIsKick) << "the hit ends the punch";
  // A second touch of the same punch, by the same fist or the other one.
  touch(the<RHandController>(), head(Side::Red));
  touch(the<RBackHandController>(), head(Side::Red));
  EXPECT_EQ(BlueKickScore::score, 1);

  // Both fists on the head in one step: the engine delivers the two contacts one after the other.
  BlueButton::itIsKick = true;
  touch(the<RHandController>(), head(Side::Red));
  touch(the<RBackHandController>(), head(Side::Red));
  EXPECT_EQ(BlueKickScore::score, 2);
  EXPECT_EQ(ads::PunchesPerGame, 2);

  // The red side alike, with the fist resting in guard.
  RedButton::itIsKick = true;
  touch(the<BackHandController>(), head(Side::Blue));
  touch(the<HandController>(), head(Side::Blue));
  EXPECT_EQ(RedKickScore::score, 1);
  EXPECT_FALSE(RedButton::itIsKick);
  EXPECT_EQ(ads::PunchesPerGame, 2) << "red hits never feed the blue speed count";
}

TEST_F(ContactScoring, TouchesThatAreNotHitsChangeNothing) {
  start("kick", 2);
  struct Case {
    const char* what;
    bool punching;
    bool onHead;  // else the red body
  } cases[] = {{"a fist on the body during a punch", true, false}, {"a fist on the head with no punch", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BlueButton::itIsKick = c.punching;
    GameObject& target = c.onHead ? head(Side::Red) : body(Side::Red);
    touch(the<RHandController>(), target);
    touch(the<RLegController>(), target);
    EXPECT_EQ(BlueKickScore::score, 0);
    EXPECT_EQ(ads::PunchesPerGame, 0);
    EXPECT_EQ(BlueButton::itIsKick, c.punching) << "an ignored touch leaves the punch under way";
    EXPECT_FALSE(DestroyBoom::enableEffect);
    EXPECT_EQ(engine().count<DestroyBoom>(), 0u);
    EXPECT_FALSE(HeadController::headKick);
  }
  // A fist on its own fighter's head.
  BlueButton::itIsKick = true;
  touch(the<RHandController>(), head(Side::Blue));
  EXPECT_EQ(BlueKickScore::score, 0);
}

TEST_F(ContactScoring, NothingScoresOnceAResultIsDue) {
  struct Case {
    const char* mode;
    bool* flag;
    bool legsStopped;  // the legs test only the timed result
  } cases[] = {{"kick", &TimerMode::showTimeModeWinner, true},
               {"kick", &RealModeTextBlue::showRealModeWinner, false},
               {"kick", &RealModeTextRed::showRealModeWinner, false},
               {"real", &RealModeTextBlue::showRealModeWinner, false},
               {"real", &RealModeTextRed::showRealModeWinner, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " flag " + std::to_string(&c - cases));
    start(c.mode, 2);
    *c.flag = true;
    BlueButton::itIsKick = RedButton::itIsKick = true;
    for (HandLimb* fist : std::initializer_list<HandLimb*>{&the<RHandController>(), &the<RBackHandController>()})
      touch(*fist, head(Side::Red));
    for (HandLimb* fist : std::initializer_list<HandLimb*>{&the<HandController>(), &the<BackHandController>()})
      touch(*fist, head(Side::Blue));
    EXPECT_EQ(BlueKickScore::score + RedKickScore::score, 0);
    if (std::string(c.mode) == "real") {
      EXPECT_EQ(RealMode::leftLifes, 3);
      EXPECT_EQ(RealMode::rightLifes, 3);
    }
    EXPECT_EQ(engine().count<DestroyBoom>(), 0u);
    EXPECT_TRUE(BlueButton::itIsKick && RedButton::itIsKick);
    if (c.legsStopped) {
      touch(the<RLegController>(), head(Side::Red));
      touch(the<LegController>(), head(Side::Blue));
      EXPECT_EQ(BlueKickScore::score + RedKickScore::score, 0);
    }
  }
}

TEST_F(ContactScoring, NothingScoresWhileAResultIsOnScreen) {
  // The result flags go down as the screen comes up; the computer opponent punches on, and a blue
  // punch held at the whistle never gets its release (the pad is gone).
  for (const char* mode : {"crazy", "kick", "real"}) {
    SCOPED_TRACE(mode);
    start(mode, 1);
    if (std::string(mode) == "real") {
      RealModeTextBlue::score = 1;
      for (int i = 0; i < 3; ++i) the<RealMode>().PunchLeft();
    } else {
      BlueKickScore::score = 2;
      RedKickScore::score = 1;
      the<TimerMode>().timer = 0.05f;
    }
    ASSERT_TRUE(runUntil([&] { return engine().resultShown(); }, 32));
    frame(2);
    const std::string fatality = label("fatality").value_or("-");
    const int blue = BlueKickScore::score, red = RedKickScore::score, punches = ads::PunchesPerGame;
    BlueButton::itIsKick = RedButton::itIsKick = true;
    for (HandLimb* fist : std::initializer_list<HandLimb*>{&the<RHandController>(), &the<RBackHandController>()})
      touch(*fist, head(Side::Red));
    for (HandLimb* fist : std::initializer_list<HandLimb*>{&the<HandController>(), &the<BackHandController>()})
      touch(*fist, head(Side::Blue));
    touch(the<RLegController>(), head(Side::Red));
    touch(the<LegController>(), head(Side::Blue));
    EXPECT_EQ(BlueKickScore::score, blue);
    EXPECT_EQ(RedKickScore::score, red);
    EXPECT_EQ(ads::PunchesPerGame, punches);
    EXPECT_EQ(stored("Punches"), 0);
    EXPECT_EQ(engine().count<DestroyBoom>(), 0u);
    frame();
    EXPECT_EQ(label("fatality").value_or("-"), fatality) << "the result stands";
  }
}

TEST_F(ContactScoring, BlueSpeedAwardsAtFiveTenFifteenAndTwentyHitsInBothKindsOfGame) {
  const std::set<int> speedIds{3, 8, 13, 18};
  struct Case {
    int hitsBefore;
    // The award follows the count after the hit: 4 before makes 5 and earns id 3, 5 before makes 6
    // and still earns 3, 9 before makes 10 and earns 8, and 30 before makes 31 and earns 18. Each
    // row expects a single id, so the table relies on start() leaving nothing stored from the row
    // before.
    std::set<int> awarded;
  } cases[] = {{0, {}}, {3, {}}, {4, {3}}, {5, {3}}, {9, {8}}, {14, {13}}, {19, {18}}, {30, {18}}};
  for (int players : {1, 2}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(players) + " players, hit " + std::to_string(c.hitsBefore + 1));
      start("crazy", players);
      // Setting the count directly skips the lower steps, which is why a row such as 19 expects id
      // 18 without 3, 8 and 13.
      ads::PunchesPerGame = c.hitsBefore;
      hit(Side::Blue);
      EXPECT_EQ(ads::PunchesPerGame, c.hitsBefore + 1);
      std::set<int> earned;
      for (int id : speedIds)
        if (stored(std::to_string(id)) == 1) earned.insert(id);
      EXPECT_EQ(earned, c.awarded) << "exactly one speed award, by the new count";
      // The saved punch counter is the player's: one-player games only.
      EXPECT_EQ(stored("Punches"), players == 1 ? 1 : 0);
      EXPECT_EQ(stored("0"), players == 1 ? 1 : 0) << "the first punch comes with the counter";
    }
  }
}

TEST_F(ContactScoring, KicksScoreInKickModeOnly) {
  // One player: the computer drives red, and its kick still earns the first punch.
  start("kick", 1);
  RedButton::itIsKick = true;
  touch(the<LegController>(), head(Side::Blue));
  EXPECT_EQ(RedKickScore::score, 1);
  EXPECT_EQ(stored("0"), 1);
  EXPECT_EQ(stored("Punches"), 0) << "red never counts on the player's punch counter";
  EXPECT_EQ(stored("FirstPunch"), 0);
  EXPECT_TRUE(RHeadController::headKick) << "the blue head recoils";
  EXPECT_FALSE(RedButton::itIsKick);

  BlueButton::itIsKick = true;
  touch(the<RLegController>(), head(Side::Red));
  EXPECT_EQ(BlueKickScore::score, 1);
  EXPECT_EQ(ads::PunchesPerGame, 1);
  EXPECT_EQ(stored("Punches"), 1);
  EXPECT_FALSE(BlueButton::itIsKick);

  // In crazy and real mode the legs do not score.
  for (const char* mode : {"crazy", "real"}) {
    SCOPED_TRACE(mode);
    start(mode, 2);
    BlueButton::itIsKick = RedButton::itIsKick = true;
    touch(the<RLegController>(), head(Side::Red));
    touch(the<LegController>(), head(Side::Blue));
    EXPECT_EQ(BlueKickScore::score + RedKickScore::score, 0);
    EXPECT_EQ(RealMode::leftLifes + RealMode::rightLifes, std::string(mode) == "real" ? 6 : 0);
    EXPECT_TRUE(BlueButton::itIsKick && RedButton::itIsKick);
    EXPECT_EQ(stored("0"), 0);
  }
}

TEST_F(ContactScoring, AHitShowsTheBurstAtTheFistAndTheOtherHeadRecoils) {
  start("crazy", 2);
  // Read before the hit, so the burst is compared with where the fist was at the moment of
  // contact.
  const Vec2 fist = the<RHandController>().effectPoint->position();
  hit(Side::Blue);
  EXPECT_TRUE(DestroyBoom::enableEffect);
  ASSERT_EQ(engine().count<DestroyBoom>(), 1u);
  const Vec2 at = engine().find<DestroyBoom>()->transform().position();
  EXPECT_NEAR(at.x, fist.x, 1e-4);
  EXPECT_NEAR(at.y, fist.y, 1e-4);
  // The recoil flag is a request that the head takes and clears in its next frame, so it has to be
  // checked before frame() runs.
  EXPECT_TRUE(HeadController::headKick);
  EXPECT_FALSE(RHeadController::headKick);
  frame();
  EXPECT_FALSE(HeadController::headKick) << "the red head took its recoil";

  hit(Side::Red);
  EXPECT_TRUE(RHeadController::headKick);
  // The burst from the blue hit is still alive one frame later, so the red hit makes two.
  EXPECT_EQ(engine().count<DestroyBoom>(), 2u);
}

TEST_F(ContactScoring, RealModeHitsTakeLivesAndHideIcons) {
  start("real", 2);
  hit(Side::Blue);
  EXPECT_EQ(RealMode::leftLifes, 2);
  EXPECT_EQ(RealMode::rightLifes, 3);
  EXPECT_TRUE(HeadController::headKick);
  EXPECT_FALSE(visible(the<RealMode>().leftLifeThree));
  EXPECT_TRUE(visible(the<RealMode>().leftLifeTwo));
  frame();
  hit(Side::Red);
  ASSERT_TRUE(drawBack(Side::Red)) << "the fist that scored is drawn back into its guard before it scores again";
  hit(Side::Red);
  EXPECT_EQ(RealMode::rightLifes, 1);
  EXPECT_FALSE(visible(the<RealMode>().rightLifeTwo));
  EXPECT_TRUE(visible(the<RealMode>().rightLifeOne));
  EXPECT_EQ(BlueKickScore::score + RedKickScore::score, 0) << "no points in real mode";
  EXPECT_EQ(ads::PunchesPerGame, 0);
  EXPECT_EQ(engine().count<DestroyBoom>(), 3u);
}

TEST_F(ContactScoring, OnceARealRoundIsDecidedNothingScoresUntilTheNextAndNoLivesGoBelowZero) {
  start("real", 2);
  hit(Side::Red);
  for (int i = 0; i < 3; ++i) {
    if (i > 0) {
      ASSERT_TRUE(drawBack(Side::Blue));
    }
    hit(Side::Blue);
  }
  ASSERT_EQ(RealMode::leftLifes, 0);
  ASSERT_EQ(engine().count<DestroyBoom>(), 4u);
  HeadController::headKick = RHeadController::headKick = false;
  // In the same physics step as the last life, and in the break after it: no life, burst or knock.
  hit(Side::Red);
  hit(Side::Blue);
  EXPECT_EQ(RealMode::rightLifes, 2);
  EXPECT_EQ(RealMode::leftLifes, 0);
  EXPECT_EQ(engine().count<DestroyBoom>(), 4u);
  EXPECT_FALSE(HeadController::headKick || RHeadController::headKick);
  EXPECT_TRUE(BlueButton::itIsKick && RedButton::itIsKick)
      << "the punches are not spent on a touch that does not count";
  frame();
  EXPECT_EQ(RealModeTextBlue::score, 1);
  hit(Side::Red);
  EXPECT_EQ(RealMode::rightLifes, 2);
}

TEST_F(ContactScoring, APunchLandedByThePhysicsScoresOnceAndAFistScoresAgainOnlyDrawnBack) {
  start("crazy", 2);
  audio().clear();
  // The blue player punches every half second until a fist lands on the red head.
  const bool landed = runUntil(
      [&] {
        if (BlueKickScore::score > 0) return true;
        const int64_t f = engine().clock().frame() % 32;
        if (f == 0) engine().ui().queue({ControlAction::Press, "blue-punch"});
        if (f == 16) engine().ui().queue({ControlAction::Release, "blue-punch"});
        return false;
      },
      30 * kFramesPerSecond);
  ASSERT_TRUE(landed) << "no blue punch landed in 30 s";
  EXPECT_EQ(BlueKickScore::score, 1);
  EXPECT_EQ(ads::PunchesPerGame, 1);
  EXPECT_FALSE(BlueButton::itIsKick);
  EXPECT_GE(engine().count<DestroyBoom>(), 1u);
  frame();  // the burst's first frame: its sound
  EXPECT_EQ(hitsAmong(takePlayed()), 1);
  EXPECT_EQ(RedKickScore::score, 0) << "red never punched";

  // Let go and pressed again in one frame, the fist is still out at the head: not a new punch.
  HandLimb* scorer = nullptr;
  for (HandLimb* fist : std::initializer_list<HandLimb*>{&the<RHandController>(), &the<RBackHandController>()})
    if (!fist->drawnBack()) scorer = fist;
  ASSERT_TRUE(scorer) << "the fist that scored is still out";
  engine().ui().queue({ControlAction::Release, "blue-punch"});
  engine().ui().queue({ControlAction::Press, "blue-punch"});
  frame();
  ASSERT_TRUE(BlueButton::itIsKick);
  ASSERT_FALSE(scorer->drawnBack());
  touch(*scorer, head(Side::Red));
  EXPECT_EQ(BlueKickScore::score, 1);
  // Let go until it is back in its guard, and the next press is a punch that scores.
  engine().ui().queue({ControlAction::Release, "blue-punch"});
  ASSERT_TRUE(runUntil([&] { return scorer->drawnBack(); }, kFramesPerSecond));
  engine().ui().queue({ControlAction::Press, "blue-punch"});
  frame();
  // The punch may have landed by itself in that frame's steps.
  if (BlueKickScore::score == 1) touch(*scorer, head(Side::Red));
  EXPECT_EQ(BlueKickScore::score, 2);
}

}  // namespace
}  // namespace ka::test

namespace ka::test {
namespace {

class Guards : public GameTest {
 protected:
  /// The hand's forearm bar and its guard-layer behaviour.
  static GameObject& forearm(HandLimb& hand) {
    for (GameObject* c : hand.gameObject().children())
      if (c->name() == "forearm") return *c;
    throw std::runtime_error("no forearm");
  }
};

TEST_F(Guards, OnlyAGloveOrABootThatCameAtTheHeadLands) {
  // A glove resting on the other's face touches it anew whenever its layer changes with a press,
  // and a boot whenever a fluttering press kicks again without leaving the face.
  struct Case {
    float speed;
    bool lands;
  };
  for (const Case c : {Case{0, false}, Case{HandLimb::kLandingSpeed - 1, false},
                       Case{HandLimb::kLandingSpeed + 1, true}, Case{kThrown, true}}) {
    SCOPED_TRACE(c.speed);
    for (const bool kick : {false, true}) {
      SCOPED_TRACE(kick ? "a boot" : "a glove");
      start("kick", 2);
      BlueButton::itIsKick = true;
      if (kick) {
        LegJoint& leg = the<RLegController>();
        throwAt(leg, head(Side::Red), c.speed);
        leg.onContactBegin(head(Side::Red));
      } else {
        HandLimb& hand = the<RHandController>();
        throwAt(hand, head(Side::Red), c.speed);
        hand.onContactBegin(head(Side::Red));
      }
      EXPECT_EQ(BlueKickScore::score, c.lands ? 1 : 0);
      EXPECT_EQ(BlueButton::itIsKick, !c.lands) << "a touch that does not land leaves the punch under way";
    }
  }
}

TEST_F(Guards, APunchThatMeetsARaisedGuardIsSpentUntilDrawnBack) {
  for (bool byTheGlove : {true, false}) {
    SCOPED_TRACE(byTheGlove ? "the other's glove" : "the other's forearm");
    start("crazy", 2);
    frame();
    HandLimb& attacker = the<RHandController>();
    HandLimb& guard = the<HandController>();
    ASSERT_FALSE(RedButton::itIsKick);
    BlueButton::itIsKick = true;
    attacker.onContactBegin(byTheGlove ? guard.gameObject() : forearm(guard));
    EXPECT_FALSE(attacker.drawnBack());
    touch(attacker, head(Side::Red));
    EXPECT_EQ(BlueKickScore::score, 0) << "blocked";
    // The other fist of the same punch was not blocked.
    touch(the<RBackHandController>(), head(Side::Red));
    EXPECT_EQ(BlueKickScore::score, 1);
  }
}

TEST_F(Guards, ASwingOpensItsThrowerUntilItsGuardIsBack) {
  // The layers follow before each physics step: a frame or two may pass before the next one.
  constexpr int kSteps = 3;
  start("crazy", 2);
  frame();
  HandLimb& hand = the<HandController>();
  const int guarding = hand.gameObject().layer();
  const int blocking = forearm(hand).layer();
  engine().ui().queue({ControlAction::Press, "red-punch"});
  ASSERT_TRUE(runUntil([&] { return hand.gameObject().layer() != guarding; }, kSteps)) << "the glove punches";
  ASSERT_TRUE(RedButton::itIsKick);
  EXPECT_NE(forearm(hand).layer(), blocking) << "the forearm no longer blocks";
  const int punching = hand.gameObject().layer();
  engine().ui().queue({ControlAction::Release, "red-punch"});
  ASSERT_TRUE(runUntil([&] { return !RedButton::itIsKick; }, kSteps));
  const double letGo = engine().clock().time();
  frame(2);
  EXPECT_EQ(hand.gameObject().layer(), punching) << "let go, the guard is not back at once";
  EXPECT_NE(forearm(hand).layer(), blocking);
  ASSERT_TRUE(runUntil([&] { return forearm(hand).layer() == blocking; }, kFramesPerSecond));
  EXPECT_NEAR(engine().clock().time() - letGo, limbs::kGuardRecovery, Clock::kFixedStep + 1.0 / kFramesPerSecond);
  EXPECT_EQ(hand.gameObject().layer(), guarding);
  // An exhausted fighter has no guard.
  RedButton::canPunch = false;
  ASSERT_TRUE(runUntil([&] { return forearm(hand).layer() != blocking; }, kSteps));
  EXPECT_EQ(hand.gameObject().layer(), punching);
  RedButton::canPunch = true;
  EXPECT_TRUE(runUntil([&] { return forearm(hand).layer() == blocking; }, kSteps));
}

TEST_F(Guards, AGuardHeldTooLongWithoutAPunchNoLongerBlocksUntilTheNext) {
  start("real", 2);
  frame();
  HandLimb& hand = the<HandController>();
  const int blocking = forearm(hand).layer();
  const double since = engine().clock().time();
  ASSERT_TRUE(runUntil([&] { return forearm(hand).layer() != blocking; }, 2 * kFramesPerSecond * limbs::kGuardHeld));
  EXPECT_NEAR(engine().clock().time() - since, limbs::kGuardHeld, Clock::kFixedStep + 1.0 / kFramesPerSecond);
  Shape& arm = *hand.gameObject().get<Shape>();
  EXPECT_LT(arm.tint().r, 1) << "a guard that has gone shows it";
  // A punch from behind it, and once it is back the guard blocks again, for as long again.
  engine().ui().queue({ControlAction::Press, "red-punch"});
  ASSERT_TRUE(runUntil([&] { return RedButton::itIsKick; }, 3));
  engine().ui().queue({ControlAction::Release, "red-punch"});
  ASSERT_TRUE(runUntil([&] { return !RedButton::itIsKick; }, 3));
  const double letGo = engine().clock().time();
  EXPECT_EQ(arm.tint().r, 1);
  ASSERT_TRUE(runUntil([&] { return forearm(hand).layer() == blocking; }, kFramesPerSecond));
  EXPECT_TRUE(runUntil([&] { return forearm(hand).layer() != blocking; }, 2 * kFramesPerSecond * limbs::kGuardHeld));
  EXPECT_NEAR(engine().clock().time() - letGo, limbs::kGuardHeld, 2 * (Clock::kFixedStep + 1.0 / kFramesPerSecond));
}

TEST_F(Guards, ALandedPunchTipsTheOtherBodyBackTheHarderItCameIn) {
  float turned[2] = {};
  for (int i = 0; i < 2; ++i) {
    start("crazy", 2);
    frame();
    BlueButton::itIsKick = true;
    RigidBody& red = *body(Side::Red).get<RigidBody>();
    const float before = red.angularVelocity();
    HandLimb& hand = the<RHandController>();
    throwAt(hand, head(Side::Red), i == 0 ? 15.0f : 40.0f);
    hand.onContactBegin(head(Side::Red));
    ASSERT_EQ(BlueKickScore::score, 1);
    // Red faces +x: tipped back is counter-clockwise.
    turned[i] = red.angularVelocity() - before;
    EXPECT_GT(turned[i], 0);
    EXPECT_LT(red.velocity().x, 0) << "and pushed away from the puncher";
  }
  EXPECT_GT(turned[1], 2 * turned[0]);
}

}  // namespace
}  // namespace ka::test
