// The Hard computer's decisions, in situations made up to show each one: it keeps its guard
// until its fists are back, punches only what it can reach (a tap that hops it closer otherwise),
// meets a swing and follows one up without waiting out its pause, in kick mode lets a hopping
// fighter come down first (but not for ever), and in real mode keeps stamina back unless the
// other fighter is spent.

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

TEST(HardComputer, MeetsASwingAndFollowsOneUpWithoutWaitingOutItsPause) {
  struct Case {
    const char* what;
    bool swinging;       // the other's punch is under way in the asked frame
    double sinceLetGo;   // seconds since the other's punch ended (negative: it has not ended)
    float distance;
    Act expected;
  };
  const Case cases[] = {
      {"nothing happening: it waits out its pause", false, -1, 8, Act::Wait},
      {"a swing coming in is met", true, -1, 8, Act::Press},
      {"a punch just ended is followed up", false, HardComputer::kFollowUp / 2, 8, Act::Press},
      {"too long after the other's punch ended", false, HardComputer::kFollowUp * 2, 8, Act::Wait},
      {"a swing out of reach is not chased", true, -1, HardComputer::kPunchReach + 1, Act::Wait},
  };
  for (const Case& c : cases) {
    Random random(7);
    HardComputer mind;
    pressAndLetGo(mind, inReach(1), random);
    // Within the pause after its own release, the fists back in guard.
    const double now = mind.lastRelease() + HardComputer::kGuardBack + 0.001;
    HardComputer::View v = inReach(now);
    v.headDistance = c.distance;
    v.grounded = false;  // no hop either, so only a punch can be pressed
    if (c.sinceLetGo >= 0) {
      // Seen swinging one frame, stopped the next: the end is noted then.
      HardComputer::View seen = v;
      seen.now = now - c.sinceLetGo - 1.0 / 60;
      seen.otherSwinging = true;
      mind.decide(seen);
      seen.now = now - c.sinceLetGo;
      seen.otherSwinging = false;
      mind.decide(seen);
    }
    v.otherSwinging = c.swinging;
    EXPECT_EQ(mind.decide(v), c.expected) << c.what;
  }
}

TEST(HardComputer, InKickModeLetsAHoppingFighterComeDownButNotForEver) {
  Random random(11);
  HardComputer mind;
  pressAndLetGo(mind, inReach(1), random);
  const double released = mind.lastRelease();
  HardComputer::View v = inReach(released + 0.3);  // past any pause
  v.kicks = true;
  v.headRise = 2;
  EXPECT_EQ(mind.decide(v), Act::Wait) << "a kick does not reach a head up in the air";
  v.headDistance = HardComputer::kPunchReach + 3;
  EXPECT_EQ(mind.decide(v), Act::Wait) << "nor does a hop meet it";
  v.headDistance = 8;
  v.kicks = false;
  EXPECT_EQ(mind.decide(v), Act::Press) << "a fist reaches up";
  v.kicks = true;
  v.headRise = HardComputer::kKickRise / 2;
  EXPECT_EQ(mind.decide(v), Act::Press) << "a head a shade higher is kicked";
  v.headRise = 2;
  v.now = released + 0.2 + HardComputer::kHeadWait + 0.01;
  EXPECT_EQ(mind.decide(v), Act::Press) << "it never waits for ever";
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
