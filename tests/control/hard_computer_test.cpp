// The Hard computer's decisions, in situations made up to show each one: it keeps its guard
// until its fists are back, punches only what it can reach (a tap that hops it closer otherwise),
// answers a swing and its end as it sees them a little late, punches a fighter leaning far over or
// spent, and otherwise leads in its own time, in kick mode lets a hopping
// fighter come down first (but not for ever), and in real mode keeps stamina back unless the
// other fighter is spent, when it throws a flurry. Against a steady quick rhythm it reads the pace instead.

#include <gtest/gtest.h>

#include <vector>

#include "control/hard_computer.h"
#include "platform/files/random.h"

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
  mind.pressed(v, random);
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
  // Upright and with the fists back, with nothing to answer, it leads in its own time.
  const double lead = released + HardComputer::kLeadMax + 0.01;
  EXPECT_EQ(mind.decide(inReach(lead)), Act::Press);
  // And it never presses again before letting go.
  mind.pressed(inReach(lead), random);
  EXPECT_NE(mind.decide(inReach(lead + 0.01)), Act::Press);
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

TEST(HardComputer, AnswersASwingAndItsEndAsItSeesThemALittleLate) {
  // The other fighter's swing began `swungAgo` seconds before the asked frame and ended `letGoAgo`
  // before it (negative: it has not ended), in multiples of how late the computer sees (drawn at
  // its last release).
  struct Case {
    const char* what;
    double swungAgo, letGoAgo;  // reaction times, plus seconds
    double swungPlus, letGoPlus;
    float distance;
    Act expected;
  };
  constexpr double f = HardComputer::kFollowUp;
  const Case cases[] = {
      {"nothing happening: it keeps its guard", -1, -1, 0, 0, 8, Act::Wait},
      {"a swing that has only just begun is not seen yet", 0.5, -1, 0, 0, 8, Act::Wait},
      {"a swing seen coming in is met", 1, -1, 0.02, 0, 8, Act::Press},
      {"a swing that ended after it was seen is still met", 1, 0.5, 0.1, 0, 8, Act::Press},
      {"a punch seen ending is followed up while the guard is not back", 1, 1, 0.3, f / 2, 8, Act::Press},
      {"too long after the other's punch ended", 1, 1, 0.5, f * 2, 8, Act::Wait},
      {"a swing out of reach is not chased", 1, -1, 0.02, 0, HardComputer::kPunchReach + 1, Act::Wait},
  };
  for (const Case& c : cases) {
    Random random(7);
    HardComputer mind;
    pressAndLetGo(mind, inReach(1), random);
    const double r = mind.reaction();
    ASSERT_GE(r, HardComputer::kReactionMin);
    ASSERT_LE(r, HardComputer::kReactionMax);
    // Within its pause after its own release, the fists back in guard, well before it would lead.
    const double now = mind.lastRelease() + HardComputer::kGuardBack + 0.001;
    HardComputer::View v = inReach(now);
    v.headDistance = c.distance;
    v.grounded = false;  // no hop either, so only a punch can be pressed
    if (c.swungAgo >= 0) {
      HardComputer::View seen = v;
      seen.now = now - (c.swungAgo * r + c.swungPlus);
      seen.otherSwinging = true;
      mind.decide(seen);
      if (c.letGoAgo >= 0) {
        seen.now = now - (c.letGoAgo * r + c.letGoPlus);
        seen.otherSwinging = false;
        mind.decide(seen);
      }
    }
    v.otherSwinging = c.swungAgo >= 0 && c.letGoAgo < 0;
    EXPECT_EQ(mind.decide(v), c.expected) << c.what;
  }
}

/// Feeds `mind` the other fighter's swings, each beginning at one of `starts` and held `hold`
/// seconds, seen from out of reach and in the air (so it presses nothing meanwhile).
void swings(HardComputer& mind, const std::vector<double>& starts, double hold) {
  HardComputer::View far = inReach(0);
  far.headDistance = HardComputer::kPunchReach + 3;
  far.grounded = false;
  for (double at : starts) {
    far.now = at;
    far.otherSwinging = true;
    mind.decide(far);
    far.now = at + hold;
    far.otherSwinging = false;
    mind.decide(far);
  }
}

TEST(HardComputer, AgainstASteadyQuickRhythmItMeetsTheSwingItExpects) {
  // A player punching every 0.3 s, held 0.1: whatever it sees of a swing comes too late, so it
  // presses only just after each swing it expects has met its guard, and nowhere else.
  Random random(11);
  HardComputer mind;
  pressAndLetGo(mind, inReach(1), random);
  swings(mind, {2.0, 2.3, 2.6, 2.9, 3.2, 3.5}, 0.1);
  const double after = HardComputer::kMeetDelay, window = HardComputer::kMeetWindow;
  std::vector<int> pressesInBeat(2, 0);
  for (double now = 3.65; now < 4.2; now += 1.0 / 240) {
    const Act act = mind.decide(inReach(now));
    if (act != Act::Press) continue;
    bool expected = false;
    for (int beat = 0; beat < 2; ++beat) {
      const double swing = 3.8 + 0.3 * beat;
      if (now >= swing + after - 1e-9 && now < swing + after + window) expected = expected || ++pressesInBeat[beat];
    }
    EXPECT_TRUE(expected) << "a press at " << now << " s, outside the moment after an expected swing";
  }
  EXPECT_GT(pressesInBeat[0], 0);
  EXPECT_GT(pressesInBeat[1], 0);
}

TEST(HardComputer, AnUnsteadyOrSlowRhythmIsAnsweredAsItIsSeen) {
  struct Case {
    const char* what;
    std::vector<double> starts;
  };
  const Case cases[] = {
      {"gaps of 0.2 to 0.35 s: no pace to read", {3.0, 3.2, 3.55, 3.8, 4.1}},
      {"a punch a second: slow enough to answer", {2.0, 3.0, 4.0, 5.0, 6.1}},
  };
  for (const Case& c : cases) {
    Random random(13);
    HardComputer mind;
    pressAndLetGo(mind, inReach(1), random);
    swings(mind, c.starts, 0.1);
    // The last swing seen under way, in reach: met.
    HardComputer::View v = inReach(c.starts.back() + mind.reaction() + 0.02);
    v.grounded = false;
    EXPECT_EQ(mind.decide(v), Act::Press) << c.what;
  }
}

TEST(HardComputer, AFighterLeaningFarOverOrSpentIsOpen) {
  for (bool exhausted : {false, true}) {
    Random random(9);
    HardComputer mind;
    pressAndLetGo(mind, inReach(1), random);
    HardComputer::View v = inReach(mind.lastRelease() + HardComputer::kGuardBack + 0.001);
    v.grounded = false;
    EXPECT_EQ(mind.decide(v), Act::Wait);
    if (exhausted)
      v.otherExhausted = true;
    else
      v.otherLean = -(HardComputer::kUpright + 5);
    EXPECT_EQ(mind.decide(v), Act::Press) << (exhausted ? "exhausted" : "leaning back");
  }
}

TEST(HardComputer, OutOfReachItLetsAFighterOnItsWayComeToIt) {
  // A hop is a press, and a press opens the guard: it hops in only when the other stays away.
  HardComputer mind;
  HardComputer::View v = inReach(5);
  v.headDistance = HardComputer::kPunchReach + 6;
  EXPECT_EQ(mind.decide(v), Act::Press) << "far off and not coming: hop in";
  mind = HardComputer();
  v.grounded = false;  // a first sight, in the air: nothing to press
  EXPECT_EQ(mind.decide(v), Act::Wait);
  v.grounded = true;
  for (int i = 0; i < 10; ++i) {
    v.now += 1.0 / 60;
    v.headDistance -= 0.3f;
    EXPECT_EQ(mind.decide(v), Act::Wait) << "coming nearer, frame " << i;
  }
  v.now += HardComputer::kComingWait + 0.01;
  EXPECT_EQ(mind.decide(v), Act::Press) << "it stopped coming";
}

TEST(HardComputer, InKickModeLetsAHoppingFighterComeDownButNotForEver) {
  Random random(11);
  HardComputer mind;
  pressAndLetGo(mind, inReach(1), random);
  const double released = mind.lastRelease();
  HardComputer::View v = inReach(released + 0.3);  // past any pause
  v.kicks = true;
  v.headRise = 2;
  v.headDistance = HardComputer::kPunchReach + 3;
  EXPECT_EQ(mind.decide(v), Act::Wait) << "a hop does not meet a head up in the air";
  v.headDistance = 8;
  v.now = mind.leadAt() + 0.01;  // a lead is due
  EXPECT_EQ(mind.decide(v), Act::Wait) << "nor does a kick";
  v.kicks = false;
  EXPECT_EQ(mind.decide(v), Act::Press) << "a fist reaches up";
  v.kicks = true;
  v.headRise = HardComputer::kKickRise / 2;
  EXPECT_EQ(mind.decide(v), Act::Press) << "a head a shade higher is kicked";
  v.headRise = 2;
  v.now = mind.leadAt() + HardComputer::kHeadWait + 0.01;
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

// Against a fighter it has exhausted it throws a flurry of short punches, which tires it in turn;
// everywhere else its punches are held as usual.
// How long it holds, by mode: a flurry against an exhausted fighter in real mode, shorter kicks in
// kick mode.
TEST(HardComputer, ItsHoldsSuitTheModeAndAnExhaustedFighterInRealModeMeetsAFlurry) {
  struct Case {
    bool realMode, kicks, otherExhausted;
    float min, max;
  };
  const Case cases[] = {
      {true, false, true, HardComputer::kFlurryHoldMin, HardComputer::kFlurryHoldMax},
      {true, false, false, HardComputer::kHoldMin, HardComputer::kHoldMax},
      {false, false, true, HardComputer::kHoldMin, HardComputer::kHoldMax},
      {false, true, false, HardComputer::kKickHoldMin, HardComputer::kKickHoldMax},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "real " << c.realMode << ", kicks " << c.kicks << ", other exhausted "
                                    << c.otherExhausted);
    Random random(11);
    HardComputer mind;
    HardComputer::View v = inReach(5);
    v.realMode = c.realMode;
    v.kicks = c.kicks;
    v.otherExhausted = c.otherExhausted;
    for (int i = 0; i < 20; ++i) {
      const double held = pressAndLetGo(mind, v, random);
      // Let go in the first frame past the hold.
      EXPECT_GE(held, c.min - 1e-6);
      EXPECT_LE(held, c.max + 1.0 / 60 + 1e-6);
      v.now = mind.lastRelease() + HardComputer::kLeadMax + 0.01;
    }
  }
}

}  // namespace
}  // namespace ka
