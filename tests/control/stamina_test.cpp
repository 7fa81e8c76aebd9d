// Stamina in real mode: every punch tires the fighter, each frame drains a little, and a fighter
// pushed past the maximum rests three real seconds with its guard up and its buttons dead.

#include <ostream>
#include <set>

#include "kit/game_test.h"
#include "platform/physics/physics.h"
#include "platform/ui/ui.h"

namespace ka {
inline std::ostream& operator<<(std::ostream& os, const Color& c) {
  return os << "(" << c.r * 255 << "," << c.g * 255 << "," << c.b * 255 << "," << c.a * 255 << ")";
}
inline std::ostream& operator<<(std::ostream& os, const JointAngleLimits& l) {
  return os << "{" << l.min << "," << l.max << "}";
}
}  // namespace ka

namespace ka::test {
namespace {

constexpr Color kMarker = Color::bytes(1, 2, 3);
constexpr Color kWhite = Color::bytes(255, 255, 255);
constexpr Color kRed = Color::bytes(255, 0, 0);

class Stamina : public GameTest, public ::testing::WithParamInterface<Side> {
 protected:
  StaminaBar& bar(Side s) {
    return s == Side::Red ? static_cast<StaminaBar&>(the<TirednessBarLeft>())
                          : static_cast<StaminaBar&>(the<TirednessBarRight>());
  }
  float& level(Side s) { return s == Side::Red ? TirednessBarLeft::cur_tiredness : TirednessBarRight::cur_tiredness; }
  bool& canPunch(Side s) { return s == Side::Red ? RedButton::canPunch : BlueButton::canPunch; }
  Color tint(Side s) { return bar(s).tirednessBar->get<UiRect>()->tint(); }
  float width(Side s) { return bar(s).tirednessBar->transform().localScale().x; }
  const char* pad(Side s) { return s == Side::Red ? "red-punch" : "blue-punch"; }
  /// The bar's tints seen after each of the next frames.
  std::set<std::pair<float, float>> tintsOver(int frames, Side s) {
    std::set<std::pair<float, float>> seen;
    for (int i = 0; i < frames; ++i) {
      frame();
      seen.insert({tint(s).g, tint(s).b});
    }
    return seen;
  }
  /// Pushes the fighter past the maximum and runs the frame that exhausts it.
  void exhaust(Side s) {
    level(s) = 0;
    for (int i = 0; i < 7; ++i) bar(s).DecreaseTirednessBar();
    frame();
  }
};

TEST_F(Stamina, PunchesTireAndFramesDrain) {
  start("real", 2);
  press("blue-punch");
  EXPECT_FLOAT_EQ(level(Side::Blue), 15 - 0.4f) << "the punch, then the frame's recovery";
  release("blue-punch");
  EXPECT_FLOAT_EQ(level(Side::Blue), 15 - 0.8f);
  EXPECT_FLOAT_EQ(width(Side::Blue), level(Side::Blue) / 100);
  frame(34);
  EXPECT_NEAR(level(Side::Blue), 0.6f, 1e-4);
  frame(2);
  EXPECT_NEAR(level(Side::Blue), -0.2f, 1e-4) << "the last recovery may overshoot";
  frame();
  EXPECT_EQ(level(Side::Blue), 0) << "and the next frame puts it back at empty";
  frame();
  EXPECT_EQ(level(Side::Blue), 0);
  // Punches of the back fist count as well, and the red side alike.
  press("red-punch");
  release("red-punch");
  press("red-punch");
  EXPECT_NEAR(level(Side::Red), 30 - 3 * 0.4f, 1e-4);

  // In timed matches the bars are hidden and punches do not tire.
  start("crazy", 2);
  press("blue-punch");
  EXPECT_EQ(level(Side::Blue), 0);
  EXPECT_FALSE(visible(hud().TirednessBarRight));
  EXPECT_FALSE(visible(hud().TirednessBarLeft));
}

TEST_F(Stamina, SixPunchesAreNinetySevenExhaustAndTheMaximumItselfIsNot) {
  start("real", 2);
  for (int i = 0; i < 6; ++i) bar(Side::Blue).DecreaseTirednessBar();
  EXPECT_FLOAT_EQ(level(Side::Blue), 90);
  frame();
  EXPECT_TRUE(canPunch(Side::Blue));
  level(Side::Blue) = 100;
  frame();
  EXPECT_TRUE(canPunch(Side::Blue)) << "exactly the maximum is not exhaustion";
  EXPECT_FLOAT_EQ(level(Side::Blue), 99.6f);
  level(Side::Blue) = 0;
  for (int i = 0; i < 7; ++i) bar(Side::Blue).DecreaseTirednessBar();
  EXPECT_FLOAT_EQ(level(Side::Blue), 105);
  EXPECT_FLOAT_EQ(width(Side::Blue), 1.05f) << "wider than full until the next frame";
  EXPECT_TRUE(canPunch(Side::Blue));
  frame();
  EXPECT_FALSE(canPunch(Side::Blue));
  EXPECT_EQ(level(Side::Blue), 100);
  EXPECT_EQ(width(Side::Blue), 1);
}

TEST_P(Stamina, ExhaustionRestsThreeRealSecondsWithGuardUpAndButtonsDead) {
  const Side side = GetParam();
  const bool red = side == Side::Red;
  start("real", 2);
  // Mid-punch when the bar overflows.
  engine().ui().queue({ControlAction::Press, pad(side)});
  frame(3);
  takePlayed();
  exhaust(side);
  EXPECT_FALSE(canPunch(side));
  EXPECT_FALSE(red ? RedButton::itIsKick : BlueButton::itIsKick) << "the punch in flight no longer scores";
  EXPECT_FALSE(usable(pad(side)));
  EXPECT_TRUE(shown("pause"));
  EXPECT_FALSE(usable("pause")) << "the rest cannot be paused away";
  EXPECT_EQ(countOf(takePlayed(), "exhausted"), 1);
  // Guard: the punch settings are gone from all four limbs.
  const std::vector<JointAngleLimits> punch =
      red ? std::vector<JointAngleLimits>{{-25, -20}, {0, 5}} : std::vector<JointAngleLimits>{{20, 25}, {0, -5}};
  for (LimbJoint* l : fists(side).all())
    for (const JointAngleLimits& p : punch) EXPECT_NE(l->limits, p);
  // Releasing and pressing again do nothing meanwhile.
  release(pad(side));
  press(pad(side));
  EXPECT_FALSE(red ? RedButton::itIsKick : BlueButton::itIsKick);
  EXPECT_EQ(level(side), 100) << "no drain during the rest";
  // The bar blinks white and red, a tenth of a real second each.
  EXPECT_TRUE(tint(side) == kWhite || tint(side) == kRed);
  EXPECT_EQ(tintsOver(30, side).size(), 2u) << "white and red";
  release(pad(side));
  // About three seconds in the blinking ends with an empty bar, and the rest ends.
  ASSERT_TRUE(runUntil([&] { return level(side) == 0 && canPunch(side); }, 3 * kFramesPerSecond));
  EXPECT_GT(engine().clock().realTime(), 3.0);
  EXPECT_EQ(width(side), 0);
  EXPECT_EQ(tint(side), kRed);
  EXPECT_TRUE(usable(pad(side)));
  EXPECT_TRUE(usable("pause"));
  press(pad(side));
  EXPECT_NEAR(level(side), 15 - 0.4f, 1e-4);
}

TEST_F(Stamina, TheTintFollowsTheLevelAtStrictThresholds) {
  start("real", 2);
  struct Case {
    float level;
    Color tint;  // kMarker: left as it was
  } cases[] = {{0, kMarker},
               {0.5f, Color::bytes(0, 255, 0)},
               {19.9f, Color::bytes(0, 255, 0)},
               {20, kMarker},
               {20.5f, Color::bytes(128, 255, 0)},
               {40, kMarker},
               {40.5f, Color::bytes(255, 255, 0)},
               {60, kMarker},
               {60.5f, Color::bytes(255, 128, 0)},
               {75, kMarker},
               {75.5f, kRed},
               {100, kRed}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    bar(Side::Blue).tirednessBar->get<UiRect>()->setTint(kMarker);
    level(Side::Blue) = c.level;
    frame();
    EXPECT_EQ(tint(Side::Blue), c.tint);
  }
}

TEST_F(Stamina, PausedTheLevelStaysAndSlowMotionStopsOnlyTheRedBlink) {
  start("real", 2);
  level(Side::Blue) = 50;
  level(Side::Red) = 30;
  click("pause");
  frame(64);
  EXPECT_EQ(level(Side::Blue), 50);
  EXPECT_EQ(level(Side::Red), 30);
  click("resume");
  EXPECT_LT(level(Side::Blue), 50);

  // Slow motion during a rest: red stops blinking at once and empties, blue blinks on for 2.9 s of
  // game time, longer than its three-second rest.
  exhaust(Side::Red);
  exhaust(Side::Blue);
  click("slow");
  frame(20);
  EXPECT_EQ(level(Side::Red), 0);
  EXPECT_EQ(width(Side::Red), 0);
  EXPECT_FALSE(canPunch(Side::Red)) << "the red rest goes on";
  EXPECT_EQ(level(Side::Blue), 100);
  ASSERT_TRUE(runUntil([&] { return canPunch(Side::Blue); }, 4 * kFramesPerSecond));
  EXPECT_TRUE(canPunch(Side::Red));
  EXPECT_GT(level(Side::Blue), 95) << "the blue bar is still blinking";
  EXPECT_EQ(tintsOver(15, Side::Blue).size(), 2u);
  ASSERT_TRUE(runUntil([&] { return level(Side::Blue) == 0; }, 6 * kFramesPerSecond))
      << "the blink ends after 2.9 s of game time";
  EXPECT_GT(engine().clock().realTime(), 7.0);
}

TEST_F(Stamina, StoppingTheRedRoutinesLeavesTheRestWhereItStands) {
  start("real", 2);
  the<TirednessBarLeft>().StopAllCoroutiness();
  EXPECT_EQ(logCountStarting("all coroutines are stopped"), 1) << "nothing running: only the line";
  exhaust(Side::Red);
  frame(10);
  the<TirednessBarLeft>().StopAllCoroutiness();
  EXPECT_EQ(logCountStarting("all coroutines are stopped"), 2);
  const Color stopped = tint(Side::Red);
  runSeconds(4);
  EXPECT_EQ(tint(Side::Red), stopped) << "no more blinking";
  EXPECT_EQ(level(Side::Red), 100) << "the blink never emptied the bar";
  EXPECT_FALSE(canPunch(Side::Red)) << "the end of the rest never came";
  EXPECT_FALSE(usable("red-punch"));
}

INSTANTIATE_TEST_SUITE_P(BothSides, Stamina, ::testing::Values(Side::Red, Side::Blue), sideParamName);

}  // namespace
}  // namespace ka::test
