// The Hard computer's decisions, in situations made up to show each one: it keeps its guard
// until its fists are back, punches only what it can reach (a tap that hops it closer otherwise),
// and in real mode keeps stamina back unless the other fighter is spent.

#include <gtest/gtest.h>

#include "control/hard_computer.h"
#include "platform/random.h"

namespace ka {
namespace {

using Act = HardComputer::Act;

HardComputer::View inReach(double now) {
  HardComputer::View v;
  v.now = now;
  v.headDistance = 8;
  return v;
}

/// Runs a press through to its release; returns how long it was held.
double pressAndLetGo(HardComputer& mind, HardComputer::View v, Random& random) {
  EXPECT_EQ(mind.decide(v), Act::Press);
  const double start = v.now;
  mind.pressed(v.now, HardComputer::hops(v), random);
  while (mind.decide(v) != Act::Release) v.now += 1.0 / 60;
  mind.released(v.now, random);
  return v.now - start;
}

TEST(HardComputer, HoldsBackWhileItsOwnGuardIsDown) {
  Random random(3);
  HardComputer mind;
  pressAndLetGo(mind, inReach(1), random);
  const double released = mind.lastRelease();
  // Just after a release the fists are still coming back: no punch, even with the head right there.
  EXPECT_EQ(mind.decide(inReach(released + 0.01)), Act::Wait);
  // Leaning far over, there is no guard either.
  HardComputer::View leaning = inReach(released + 5);
  leaning.lean = 50;
  EXPECT_EQ(mind.decide(leaning), Act::Wait);
  leaning.lean = -50;
  EXPECT_EQ(mind.decide(leaning), Act::Wait);
  // Upright and with the fists back, it punches.
  EXPECT_EQ(mind.decide(inReach(released + 1)), Act::Press);
  // And it never presses again before letting go.
  mind.pressed(released + 1, false, random);
  EXPECT_NE(mind.decide(inReach(released + 1.01)), Act::Press);
}

TEST(HardComputer, OutOfReachItOnlyTapsToHopCloser) {
  Random random(5);
  for (int i = 0; i < 50; ++i) {
    HardComputer mind;
    HardComputer::View far = inReach(10 + i);
    far.headDistance = HardComputer::kPunchReach + 3;
    far.grounded = false;
    EXPECT_EQ(mind.decide(far), Act::Wait) << "a press in the air would not even hop";
    far.grounded = true;
    const double hop = pressAndLetGo(mind, far, random);
    mind = HardComputer();
    const double punch = pressAndLetGo(mind, inReach(10 + i), random);
    EXPECT_LT(hop, punch) << "a hop is a tap, never a held punch";
    EXPECT_LE(hop, 0.1 + 1.0 / 60);
  }
}

TEST(HardComputer, KeepsStaminaBackInRealModeUnlessTheOtherIsSpent) {
  HardComputer mind;
  HardComputer::View v = inReach(5);
  v.realMode = true;
  v.tiredness = HardComputer::kTiredLimit + 5;
  EXPECT_EQ(mind.decide(v), Act::Wait);
  v.otherExhausted = true;
  EXPECT_EQ(mind.decide(v), Act::Press) << "the other cannot hit back: go all out";
  v.otherExhausted = false;
  v.realMode = false;
  EXPECT_EQ(mind.decide(v), Act::Press) << "tiredness counts only in real mode";
  v.realMode = true;
  v.tiredness = HardComputer::kTiredLimit - 5;
  EXPECT_EQ(mind.decide(v), Act::Press);
  v.canPunch = false;
  EXPECT_EQ(mind.decide(v), Act::Wait) << "exhausted itself";
}

}  // namespace
}  // namespace ka
