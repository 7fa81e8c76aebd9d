// The referee: fighters standing the wrong way round bring him in; his count runs on game time
// and, when it runs out, puts both fighters back at their start positions.

#include "kit/game_test.h"
#include "platform/ui/ui.h"

namespace ka::test {
namespace {

// Plays short matches frame by frame and checks what follows when red and blue change places. The
// tests bring the swap about in two ways: by shifting the fighters' root objects, which leaves the
// physics to carry on from there, or by feeding the swap check fixed ground points, which holds
// the order still for as long as a test needs. What they check sits mostly in static game state
// that outlives a scene load, so a handle on the old scene going empty is the sign that the reset
// has happened.
class Referee : public GameTest {
 protected:
  /// Moves a whole fighter sideways, as a tumble across the ring would.
  void shift(bool red, float dx) {
    // The root is moved by an offset, not to a fixed place, so a shift of 20 and one of -20 cancel
    // out while any drift in between stays. A failed assertion leaves only this helper; the
    // calling test runs on.
    GameObject* root = engine().findWithTag(red ? "Left" : "Right");
    ASSERT_NE(root, nullptr);
    Transform& t = root->transform();
    t.setPosition(Vec2{t.position().x + dx, t.position().y});
  }
  void swapFighters() {
    // From the start positions, red at -8 goes to about 12 and blue at 8 to about -12, so they
    // land well past each other.
    shift(true, 20);
    shift(false, -20);
  }
  void unswapFighters() {
    shift(true, -20);
    shift(false, 20);
  }
  /// Runs frames in which the ground points read these positions at the swap check (the bodies
  /// publish their own again later in each frame).
  void framesWithGroundPoints(int n, float blueX, float redX) {
    for (int i = 0; i < n; ++i) {
      // The marks go with their scene, so after a reload the empty handles make this create new
      // ones.
      if (!blueMark_) blueMark_ = Ref<GameObject>(&engine().create("blue-mark"));
      if (!redMark_) redMark_ = Ref<GameObject>(&engine().create("red-mark"));
      blueMark_->transform().setPosition(Vec2{blueX, 0});
      redMark_->transform().setPosition(Vec2{redX, 0});
      RightBody::groundPositionRightX = Ref<Transform>(&blueMark_->transform());
      Torque::groundPositionLeftX = Ref<Transform>(&redMark_->transform());
      frame();
    }
  }
  bool showing() { return the<RefereeAnim>().anim && the<RefereeAnim>().anim->getBool("Show"); }
  /// A handle on the current scene: empty once it has been replaced.
  Ref<GameObject> scene() { return Ref<GameObject>(&hud().gameObject()); }

 private:
  Ref<GameObject> blueMark_, redMark_;
};

TEST_F(Referee, SwappedFightersAreCountedOutOnGameTimeAndPutBack) {
  start("crazy", 2);
  frame(kFramesPerSecond);
  BlueKickScore::score = 2;
  RedKickScore::score = 1;
  the<TimerMode>().timer = 8.3f;
  const int level = HUDController::levelId;
  EXPECT_FALSE(showing());
  swapFighters();
  frame();
  ASSERT_TRUE(RefereeAnim::EnableReferee);
  EXPECT_TRUE(showing());
  EXPECT_TRUE(RefereeText::enableTimer);
  // The count: 3 above 2.5 s, 2 down to 1.5 s, then 1.
  std::vector<std::string> shownCounts;
  const Ref<GameObject> old = scene();
  const double from = gameTime();
  double resetAt = -1;
  for (int i = 0; i < 4 * kFramesPerSecond && old; ++i) {
    frame();
    if (!old) break;
    if (auto c = label("referee-count"); c && (shownCounts.empty() || shownCounts.back() != *c))
      shownCounts.push_back(*c);
    if (resetAt < 0 && HUDController::reloaded) resetAt = gameTime() - from;
  }
  EXPECT_EQ(shownCounts, (std::vector<std::string>{"3", "2", "1"}));
  EXPECT_NEAR(resetAt, 2.0, 2.0 / kFramesPerSecond) << "the count runs from 3 to below 1";
  ASSERT_FALSE(old) << "the scene was reloaded";
  frame();
  EXPECT_EQ(stored("4"), 1) << "the referee achievement";
  EXPECT_FALSE(HUDController::reloaded);
  EXPECT_FALSE(RefereeAnim::EnableReferee);
  EXPECT_FALSE(showing());
  EXPECT_NEAR(body(Side::Red).transform().position().x, -8, 0.5);
  EXPECT_NEAR(body(Side::Blue).transform().position().x, 8, 0.5);
  EXPECT_EQ(label("blue-points"), "2");
  EXPECT_EQ(label("red-points"), "1");
  EXPECT_NEAR(the<TimerMode>().timer, 8.3f - 2.0f, 4.0 / kFramesPerSecond) << "the clock ran on during the count";
  EXPECT_EQ(HUDController::levelId, level);
}

TEST_F(Referee, SwappingBackCancelsTheCountAndTheNextSwapStartsAgain) {
  start("crazy", 2);
  frame(10);
  swapFighters();
  frame();
  ASSERT_TRUE(showing());
  runSeconds(1.5);
  EXPECT_EQ(label("referee-count"), "2");
  unswapFighters();
  frame();
  EXPECT_FALSE(RefereeAnim::EnableReferee);
  EXPECT_FALSE(showing());
  EXPECT_FALSE(RefereeText::enableTimer);
  const float stoodAt = RefereeText::timer;
  runSeconds(3);
  // Exact equality is meant: a single further step of the count would change the value.
  EXPECT_EQ(RefereeText::timer, stoodAt) << "the count stops where it was";
  EXPECT_FALSE(HUDController::reloaded);
  EXPECT_EQ(stored("4"), 0);
  swapFighters();
  frame(2);
  EXPECT_TRUE(showing());
  EXPECT_EQ(label("referee-count"), "3") << "a new appearance counts from 3";
}

TEST_F(Referee, FightersExactlyLevelLeaveTheRefereeAsHeIs) {
  start("crazy", 2);
  // Blue left of red is the wrong way round; blue at 1 and red at -1, further down, is the right
  // one.
  framesWithGroundPoints(1, -1, 1);
  EXPECT_TRUE(RefereeAnim::EnableReferee);
  framesWithGroundPoints(30, 0.5f, 0.5f);
  EXPECT_TRUE(RefereeAnim::EnableReferee) << "level: no change";
  framesWithGroundPoints(1, 1, -1);
  EXPECT_FALSE(RefereeAnim::EnableReferee);
  // The same level points again, now with the referee out: they must not bring him in either.
  framesWithGroundPoints(30, 0.5f, 0.5f);
  EXPECT_FALSE(RefereeAnim::EnableReferee);
  // Without both ground points nothing changes either.
  RefereeAnim::EnableReferee = true;
  Torque::groundPositionLeftX = Ref<Transform>();
  RightBody::groundPositionRightX = Ref<Transform>();
  // Called directly, so the check meets the empty handles and no body publishes its own points
  // first.
  hud().onFrame();
  EXPECT_TRUE(RefereeAnim::EnableReferee);
}

TEST_F(Referee, APauseFreezesTheCount) {
  start("crazy", 2);
  framesWithGroundPoints(kFramesPerSecond, -1, 1);
  EXPECT_NEAR(RefereeText::timer, 2.0f, 2.0 / kFramesPerSecond);
  // Queued by hand so that the frame delivering the click also has the marks in place.
  engine().ui().queue({ControlAction::Click, "pause"});
  framesWithGroundPoints(1, -1, 1);  // the click arrives after this frame's clock step
  ASSERT_TRUE(HUDController::paused);
  const float at = RefereeText::timer;
  // Three seconds is more than the one second or so left before the count drops below 1, so a
  // count still running would end in a reset here.
  framesWithGroundPoints(3 * kFramesPerSecond, -1, 1);
  EXPECT_EQ(RefereeText::timer, at);
  EXPECT_EQ(label("referee-count"), "2");
  EXPECT_FALSE(HUDController::reloaded);
  engine().ui().queue({ControlAction::Click, "resume"});
  // The count has about one second to go, from 2 to 1; the four extra frames are leeway.
  framesWithGroundPoints(kFramesPerSecond + 4, -1, 1);
  EXPECT_EQ(stored("4"), 1);
}

TEST_F(Referee, OnlyTheFirstCountEverEarnsTheAchievement) {
  start("crazy", 2);
  frame(10);
  swapFighters();
  // Two seconds for the count and half a second for the reload to settle.
  runSeconds(2.5);
  EXPECT_EQ(stored("4"), 1);
  EXPECT_EQ(engine().count<AchNotification>(), 1u);
  runSeconds(4);  // the notification goes
  ASSERT_EQ(engine().count<AchNotification>(), 0u);
  swapFighters();
  runSeconds(2.5);
  EXPECT_NEAR(body(Side::Red).transform().position().x, -8, 0.5) << "a second reset";
  EXPECT_EQ(engine().count<AchNotification>(), 0u);
}

TEST_F(Referee, InRealModeTheRoundResumesWithTheLivesItHad) {
  start("real", 2);
  // Three hits take all of blue's lives and give red the first round, so the reset later falls in
  // round 2.
  for (int i = 0; i < 3; ++i) the<RealMode>().PunchRight();
  frame(2);
  ASSERT_EQ(RealModeTextRed::score, 1);
  ASSERT_TRUE(runUntil([&] { return label("round") == "ROUND 2"; }, 3 * kFramesPerSecond));
  // Leaves red 2 lives and blue 1, unequal and both below 3, so a refill or a mix-up would be
  // noticed.
  the<RealMode>().PunchLeft();
  the<RealMode>().PunchRight();
  the<RealMode>().PunchRight();
  frame();
  swapFighters();
  const Ref<GameObject> old = scene();
  ASSERT_TRUE(runUntil([&] { return !old; }, 3 * kFramesPerSecond));
  frame();
  EXPECT_EQ(RealMode::leftLifes, 2);
  EXPECT_EQ(RealMode::rightLifes, 1);
  // A blank label marks a resumed round, where a new one would announce its number.
  EXPECT_EQ(label("round"), "  ");
  EXPECT_EQ(label("round2"), "  ");
  EXPECT_EQ(RoundText::roundCounter, 2);
  EXPECT_EQ(label("red-rounds"), "1");
  EXPECT_EQ(label("blue-rounds"), "0");
  EXPECT_EQ(stored("4"), 1);
  EXPECT_FALSE(HUDController::reloaded);
  EXPECT_NEAR(body(Side::Blue).transform().position().x, 8, 0.5);
}

TEST_F(Referee, HisSoundGreetsTheSceneWhenSoundIsOn) {
  for (bool sound : {true, false}) {
    SCOPED_TRACE(sound);
    state::resetGameState();
    freshSave();
    boot();
    app::LaunchOptions o;
    o.mode = "crazy";
    o.players = 2;
    app::applyLaunch(o);
    // Has to be set before the scene loads, since the whistle is looked for after the very first
    // frame.
    HUDController::enableSound = sound;
    engine().loadSceneNow("Boxing");
    frame();
    EXPECT_EQ(countOf(takePlayed(), "whistle"), sound ? 1 : 0);
    EXPECT_EQ(label("referee-count"), std::nullopt) << "the count shows only while he is in";
    // His appearance starts the count, which the set-up no longer cancels.
    swapFighters();
    frame(2);
    EXPECT_TRUE(RefereeText::enableTimer);
    EXPECT_EQ(label("referee-count"), "3");
  }
}

}  // namespace
}  // namespace ka::test
