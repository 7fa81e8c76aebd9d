// Stamina in real mode: every punch tires the fighter, each frame drains a little, and a fighter
// pushed past the maximum rests three real seconds with its guard up and its buttons dead.

#include <ostream>
#include <set>

#include "kit/game_test.h"

namespace ka {
inline std::ostream& operator<<(std::ostream& os, const Color& c) {
  return os << "(" << c.r * 255 << "," << c.g * 255 << "," << c.b * 255 << "," << c.a * 255 << ")";
}
inline std::ostream& operator<<(std::ostream& os, const JointAngleLimits& l) { return os << "{" << l.min << "," << l.max << "}"; }
}  // namespace ka

namespace ka::test {
namespace {

constexpr Color kMarker = Color::bytes(1, 2, 3);
constexpr Color kWhite = Color::bytes(255, 255, 255);
constexpr Color kRed = Color::bytes(255, 0, 0);

class Stamina : public GameTest {
 protected:
  StaminaBar& bar(bool red) {
    return red ? static_cast<StaminaBar&>(the<TirednessBarLeft>()) : static_cast<StaminaBar&>(the<TirednessBarRight>());
  }
  float& level(bool red) { return red ? TirednessBarLeft::cur_tiredness : TirednessBarRight::cur_tiredness; }
  bool& canPunch(bool red) { return red ? RedButton::canPunch : BlueButton::canPunch; }
  Color tint(bool red) { return bar(red).tirednessBar->get<UiRect>()->tint(); }
  float width(bool red) { return bar(red).tirednessBar->transform().localScale().x; }
  const char* pad(bool red) { return red ? "red-punch" : "blue-punch"; }
  /// The bar's tints seen after each of the next frames.
  std::set<std::pair<float, float>> tintsOver(int frames, bool red) {
    std::set<std::pair<float, float>> seen;
    for (int i = 0; i < frames; ++i) {
      frame();
      seen.insert({tint(red).g, tint(red).b});
    }
    return seen;
  }
  /// Pushes the fighter past the maximum and runs the frame that exhausts it.
  void exhaust(bool red) {
    level(red) = 0;
    for (int i = 0; i < 7; ++i) bar(red).DecreaseTirednessBar();
    frame();
  }
};

TEST_F(Stamina, PunchesTireAndFramesDrain) {
  start("real", 2);
  press("blue-punch");
  EXPECT_FLOAT_EQ(level(false), 15 - 0.4f) << "the punch, then the frame's recovery";
  release("blue-punch");
  EXPECT_FLOAT_EQ(level(false), 15 - 0.8f);
  EXPECT_FLOAT_EQ(width(false), level(false) / 100);
  frame(34);
  EXPECT_NEAR(level(false), 0.6f, 1e-4);
  frame(2);
  EXPECT_NEAR(level(false), -0.2f, 1e-4) << "the last recovery may overshoot";
  frame();
  EXPECT_EQ(level(false), 0) << "and the next frame puts it back at empty";
  frame();
  EXPECT_EQ(level(false), 0);
  // Punches of the back fist count as well, and the red side alike.
  press("red-punch");
  release("red-punch");
  press("red-punch");
  EXPECT_NEAR(level(true), 30 - 3 * 0.4f, 1e-4);

  // In timed matches the bars are hidden and punches do not tire.
  start("crazy", 2);
  press("blue-punch");
  EXPECT_EQ(level(false), 0);
  EXPECT_FALSE(visible(hud().TirednessBarRight));
  EXPECT_FALSE(visible(hud().TirednessBarLeft));
}

TEST_F(Stamina, SixPunchesAreNinetySevenExhaustAndTheMaximumItselfIsNot) {
  start("real", 2);
  for (int i = 0; i < 6; ++i) bar(false).DecreaseTirednessBar();
  EXPECT_FLOAT_EQ(level(false), 90);
  frame();
  EXPECT_TRUE(canPunch(false));
  level(false) = 100;
  frame();
  EXPECT_TRUE(canPunch(false)) << "exactly the maximum is not exhaustion";
  EXPECT_FLOAT_EQ(level(false), 99.6f);
  level(false) = 0;
  for (int i = 0; i < 7; ++i) bar(false).DecreaseTirednessBar();
  EXPECT_FLOAT_EQ(level(false), 105);
  EXPECT_FLOAT_EQ(width(false), 1.05f) << "wider than full until the next frame";
  EXPECT_TRUE(canPunch(false));
  frame();
  EXPECT_FALSE(canPunch(false));
  EXPECT_EQ(level(false), 100);
  EXPECT_EQ(width(false), 1);
}

TEST_F(Stamina, ExhaustionRestsThreeRealSecondsWithGuardUpAndButtonsDead) {
  for (bool red : {true, false}) {
    SCOPED_TRACE(red ? "red" : "blue");
    start("real", 2);
    // Mid-punch when the bar overflows.
    engine().ui().queue({ControlAction::Press, pad(red)});
    frame(3);
    takePlayed();
    exhaust(red);
    EXPECT_FALSE(canPunch(red));
    EXPECT_FALSE(red ? RedButton::itIsKick : BlueButton::itIsKick) << "the punch in flight no longer scores";
    EXPECT_FALSE(usable(pad(red)));
    EXPECT_TRUE(shown("pause"));
    EXPECT_FALSE(usable("pause")) << "the rest cannot be paused away";
    EXPECT_EQ(countOf(takePlayed(), "exhausted"), 1);
    // Guard: the punch settings are gone from all four limbs.
    const std::vector<JointAngleLimits> punch =
        red ? std::vector<JointAngleLimits>{{-25, -20}, {0, 5}} : std::vector<JointAngleLimits>{{20, 25}, {0, -5}};
    std::vector<LimbJoint*> limbs;
    if (red) limbs = {&the<HandController>(), &the<BackHandController>(), &the<ArmController>(), &the<BackArmController>()};
    else limbs = {&the<RHandController>(), &the<RBackHandController>(), &the<RArmController>(), &the<RBackArmController>()};
    for (LimbJoint* l : limbs)
      for (const JointAngleLimits& p : punch) EXPECT_NE(l->limits, p);
    // Releasing and pressing again do nothing meanwhile.
    release(pad(red));
    press(pad(red));
    EXPECT_FALSE(red ? RedButton::itIsKick : BlueButton::itIsKick);
    EXPECT_EQ(level(red), 100) << "no drain during the rest";
    // The bar blinks white and red, a tenth of a real second each.
    EXPECT_TRUE(tint(red) == kWhite || tint(red) == kRed);
    EXPECT_EQ(tintsOver(30, red).size(), 2u) << "white and red";
    release(pad(red));
    // About three seconds in the blinking ends with an empty bar, and the rest ends.
    ASSERT_TRUE(runUntil([&] { return level(red) == 0 && canPunch(red); }, 3 * kFramesPerSecond));
    EXPECT_GT(engine().clock().realTime(), 3.0);
    EXPECT_EQ(width(red), 0);
    EXPECT_EQ(tint(red), kRed);
    EXPECT_TRUE(usable(pad(red)));
    EXPECT_TRUE(usable("pause"));
    press(pad(red));
    EXPECT_NEAR(level(red), 15 - 0.4f, 1e-4);
  }
}

TEST_F(Stamina, TheTintFollowsTheLevelAtStrictThresholds) {
  start("real", 2);
  struct Case {
    float level;
    Color tint;  // kMarker: left as it was
  } cases[] = {{0, kMarker},    {0.5f, Color::bytes(0, 255, 0)},   {19.9f, Color::bytes(0, 255, 0)},
               {20, kMarker},   {20.5f, Color::bytes(128, 255, 0)}, {40, kMarker},
               {40.5f, Color::bytes(255, 255, 0)}, {60, kMarker},   {60.5f, Color::bytes(255, 128, 0)},
               {75, kMarker},   {75.5f, kRed},                      {100, kRed}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    bar(false).tirednessBar->get<UiRect>()->setTint(kMarker);
    level(false) = c.level;
    frame();
    EXPECT_EQ(tint(false), c.tint);
  }
}

TEST_F(Stamina, PausedTheLevelStaysAndSlowMotionStopsOnlyTheRedBlink) {
  start("real", 2);
  level(false) = 50;
  level(true) = 30;
  click("pause");
  frame(64);
  EXPECT_EQ(level(false), 50);
  EXPECT_EQ(level(true), 30);
  click("resume");
  EXPECT_LT(level(false), 50);

  // Slow motion during a rest: red stops blinking at once and empties, blue blinks on for 2.9 s of
  // game time, longer than its three-second rest.
  exhaust(true);
  exhaust(false);
  click("slow");
  frame(20);
  EXPECT_EQ(level(true), 0);
  EXPECT_EQ(width(true), 0);
  EXPECT_FALSE(canPunch(true)) << "the red rest goes on";
  EXPECT_EQ(level(false), 100);
  ASSERT_TRUE(runUntil([&] { return canPunch(false); }, 4 * kFramesPerSecond));
  EXPECT_TRUE(canPunch(true));
  EXPECT_GT(level(false), 95) << "the blue bar is still blinking";
  EXPECT_EQ(tintsOver(15, false).size(), 2u);
  ASSERT_TRUE(runUntil([&] { return level(false) == 0; }, 6 * kFramesPerSecond)) << "the blink ends after 2.9 s of game time";
  EXPECT_GT(engine().clock().realTime(), 7.0);
}

TEST_F(Stamina, StoppingTheRedRoutinesLeavesTheRestWhereItStands) {
  start("real", 2);
  the<TirednessBarLeft>().StopAllCoroutiness();
  EXPECT_EQ(logCountStarting("all coroutines are stopped"), 1) << "nothing running: only the line";
  exhaust(true);
  frame(10);
  the<TirednessBarLeft>().StopAllCoroutiness();
  EXPECT_EQ(logCountStarting("all coroutines are stopped"), 2);
  const Color stopped = tint(true);
  runSeconds(4);
  EXPECT_EQ(tint(true), stopped) << "no more blinking";
  EXPECT_EQ(level(true), 100) << "the blink never emptied the bar";
  EXPECT_FALSE(canPunch(true)) << "the end of the rest never came";
  EXPECT_FALSE(usable("red-punch"));
}

}  // namespace
}  // namespace ka::test
