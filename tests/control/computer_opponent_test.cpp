// The computer opponent in the match scene: when it starts a cycle, what each cycle does, and what
// stops its punches. What the red fighter did is read off its limbs: a punch restarts the cut-off
// timer of one fist's hand and arm, a release restarts all four.

#include <gtest/gtest.h>

#include <map>

#include "kit/game_test.h"
#include "platform/physics/physics.h"

namespace ka::test {
namespace {

struct Event {
  std::string what;  // "front", "back", "release", or "other"
  double realTime;
};

class Opponent : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    presetMatch();
    HUDController::SetComputerAi = true;
  }
  RedButton& red() { return the<RedButton>(); }

  std::vector<double> delays() {
    std::vector<double> out;
    for (LimbJoint* l : fists(Side::Red).all()) out.push_back(l->timeDelay);
    return out;
  }
  /// Runs frames, calling `before` ahead of each, and lists what the red limbs were told.
  template <class Before>
  std::vector<Event> watch(double seconds, Before before) {
    std::vector<Event> out;
    std::vector<double> last = delays();
    for (int i = 0; i < int(seconds * kFramesPerSecond); ++i) {
      before();
      frame();
      const std::vector<double> now = delays();
      std::vector<bool> changed;
      for (size_t k = 0; k < now.size(); ++k) changed.push_back(now[k] != last[k]);
      last = now;
      const std::vector<bool> front{true, true, false, false}, back{false, false, true, true}, all(4, true),
          none(4, false);
      if (changed == none) continue;
      out.push_back({changed == front  ? "front"
                     : changed == back ? "back"
                     : changed == all  ? "release"
                                       : "other",
                     realTime()});
    }
    return out;
  }
  std::vector<Event> watch(double seconds) {
    return watch(seconds, [] {});
  }
  static int count(const std::vector<Event>& events, const std::string& what) {
    int n = 0;
    for (const Event& e : events) n += e.what == what || (what == "punch" && (e.what == "front" || e.what == "back"));
    return n;
  }
  /// Holds the red body at a tilt, at rest, ahead of every frame.
  auto leaning(float degrees) {
    return [this, degrees] {
      GameObject& b = body(Side::Red);
      b.transform().setRotation(degrees);
      b.get<RigidBody>()->setVelocity({0, 0});
      b.get<RigidBody>()->setAngularVelocity(0);
    };
  }
  /// Moves a whole fighter sideways.
  void shift(Side side, float dx) {
    Transform& t = fighter(side)->transform();
    t.setPosition(t.position() + Vec2{dx, 0});
  }
};

TEST_F(Opponent, ACycleStartsOnlyWithinReachAndNearnessIsKeptInEveryGame) {
  struct Case {
    bool computer;
    float distance;  // blue body minus red body
    bool cycle, near;
  };
  const Case cases[] = {
      {true, 100, false, false}, {true, 99.9f, true, false}, {true, 150, false, false}, {true, 15, true, false},
      {true, 14.9f, true, true}, {true, -5, true, true},     {true, -300, true, true},  {false, 10, false, true},
      {false, -50, false, true}, {false, 40, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.computer ? "one player, " : "two players, ") << c.distance);
    SetUp();
    HUDController::SetComputerAi = false;  // nothing starts in the first frame
    startMatch();
    engine().clock().setTimeScale(0);  // the bodies stay where they are put
    placeBody(Side::Red, 0);
    placeBody(Side::Blue, c.distance);
    red().computerAi = c.computer;
    frame();
    EXPECT_EQ(red().buttonPressed, c.cycle);
    EXPECT_EQ(RedButton::itIsNear, c.near);
    // Nearness, once set, stays set while the fighters move apart again.
    placeBody(Side::Blue, 60);
    frame();
    EXPECT_EQ(RedButton::itIsNear, c.near);
    TearDown();
  }
}

TEST_F(Opponent, CyclesAlternateFistsInTheirRhythm) {
  struct Case {
    const char* mode;
    double holdMin;
    int punches;
  };
  // Real mode kept short: a few punches, before the stamina of real mode would matter.
  for (const Case& c : {Case{"crazy", 0.4, 10}, Case{"real", 0.3, 5}}) {
    SCOPED_TRACE(c.mode);
    SetUp();
    ads::crazyMode = std::string(c.mode) == "crazy";
    startMatch(5);
    shift(Side::Blue, 28);  // blue out of the way, within reach
    const double start = realTime();
    std::vector<Event> events;
    for (int guard = 0; count(events, "punch") < c.punches && guard < 40; ++guard)
      for (const Event& e : watch(1)) events.push_back(e);
    ASSERT_GE(count(events, "punch"), c.punches);
    constexpr double kSlack = 3 * kFrame;
    double last = start;
    for (size_t i = 0; i < events.size(); ++i) {
      SCOPED_TRACE(i);
      const Event& e = events[i];
      const double gap = e.realTime - last;
      if (i % 2 == 0) {
        EXPECT_EQ(e.what, (i / 2) % 2 == 0 ? "front" : "back");
        EXPECT_GE(gap, 0.3 - kSlack);
        EXPECT_LE(gap, 0.7 + kSlack);
      } else {
        EXPECT_EQ(e.what, "release");
        EXPECT_GE(gap, c.holdMin - kFrame);
        EXPECT_LE(gap, 0.8 + kSlack);
      }
      last = e.realTime;
    }
  }
}

// The Easy computer winds up longer before each punch than Normal ever does, and now and then
// throws nothing at all: over the same stretch it punches less often.
TEST_F(Opponent, EasyWaitsLongerThanNormalBeforeEachPunch) {
  std::map<ComputerLevel, int> punches;
  for (ComputerLevel level : {ComputerLevel::Normal, ComputerLevel::Easy}) {
    SCOPED_TRACE(levelName(level));
    SetUp();
    state::ComputerOpponent::level = level;
    startMatch(5);
    shift(Side::Blue, 28);  // blue out of the way, within reach
    const std::vector<Event> events = watch(20);
    punches[level] = count(events, "punch");
    double lastRelease = -1;
    for (const Event& e : events) {
      if (e.what == "release") lastRelease = e.realTime;
      if ((e.what == "front" || e.what == "back") && lastRelease >= 0 && level == ComputerLevel::Easy) {
        EXPECT_GE(e.realTime - lastRelease, RedButton::kEasyWindUpMin - kFrame);
      }
    }
  }
  EXPECT_GT(punches[ComputerLevel::Easy], 5) << "it still fights";
  EXPECT_LT(punches[ComputerLevel::Easy] * 3, punches[ComputerLevel::Normal] * 2);

  // And it lets an exhausted player get their breath back.
  SetUp();
  state::ComputerOpponent::level = ComputerLevel::Easy;
  startMatch(5);
  shift(Side::Blue, 28);
  EXPECT_EQ(count(watch(10, [] { state::BlueButton::canPunch = false; }), "punch"), 0);
  EXPECT_GT(count(watch(10, [] { state::BlueButton::canPunch = true; }), "punch"), 2);
}

// In kick mode Easy winds up less and holds each punch longer, as its own ranges say; the other
// modes keep the shorter holds. A punch and the release after it are one cycle's hold.
TEST_F(Opponent, EasyHoldsItsKicksLongerThanItsPunches) {
  struct Case {
    bool kick;
    RedButton::Range windUp, hold;
  };
  for (const Case& c : {Case{false,
                             {RedButton::kEasyWindUpMin, RedButton::kEasyWindUpMax},
                             {RedButton::kEasyHoldMin, RedButton::kEasyHoldMax}},
                        Case{true,
                             {RedButton::kEasyKickWindUpMin, RedButton::kEasyKickWindUpMax},
                             {RedButton::kEasyKickHoldMin, RedButton::kEasyKickHoldMax}}}) {
    SCOPED_TRACE(c.kick ? "kick" : "crazy");
    SetUp();
    state::ComputerOpponent::level = ComputerLevel::Easy;
    ads::kickBoxing = c.kick;
    startMatch(7);
    shift(Side::Blue, 28);
    const std::vector<Event> events = watch(30);
    constexpr double kSlack = 3 * kFrame;
    int holds = 0;
    double lastPunch = -1, lastRelease = -1;
    for (const Event& e : events) {
      if (e.what == "front" || e.what == "back") {
        // A cycle in which it hesitated has no punch: its wind-up and hold run on together.
        if (lastRelease >= 0) {
          EXPECT_GE(e.realTime - lastRelease, c.windUp.min - kFrame);
        }
        lastPunch = e.realTime;
      } else if (e.what == "release" && lastPunch >= 0) {
        EXPECT_GE(e.realTime - lastPunch, c.hold.min - kFrame);
        EXPECT_LE(e.realTime - lastPunch, c.hold.max + kSlack);
        ++holds;
        lastPunch = -1;
        lastRelease = e.realTime;
      }
    }
    EXPECT_GT(holds, 5);
  }
}

TEST_F(Opponent, ItsWaitsRunOnTheRealClock) {
  startMatch(3);
  shift(Side::Blue, 28);
  // Into the wind-up of a later cycle: the frame after a release starts the next one.
  std::vector<Event> events;
  while (count(events, "release") == 0) events = watch(kFrame);
  frame();
  ASSERT_TRUE(red().buttonPressed);
  ASSERT_FALSE(RedButton::itIsKick);
  // Paused during the wind-up: no punch however long the pause.
  engine().clock().setTimeScale(0);
  std::vector<JointAngleLimits> held;
  for (LimbJoint* l : fists(Side::Red).all()) held.push_back(l->hingeJoint2D->limits());
  frame(5 * kFramesPerSecond);
  EXPECT_FALSE(RedButton::itIsKick);
  for (size_t k = 0; k < held.size(); ++k) EXPECT_EQ(fists(Side::Red).all()[k]->hingeJoint2D->limits(), held[k]);
  engine().clock().setTimeScale(1);
  std::vector<Event> resumed = watch(3 * kFrame);
  ASSERT_EQ(count(resumed, "punch"), 1) << "the wind-up ran out during the pause";

  // In slow motion the waits keep real seconds.
  engine().clock().setTimeScale(0.4);
  const std::vector<Event> slow = watch(6);
  ASSERT_GE(slow.size(), 6u);
  Event last = resumed.back();
  for (const Event& e : slow) {
    // A cycle whose punch was skipped (the body leaning back) runs from release to release.
    const double most = e.what == "release" && last.what == "release" ? 1.5 : 0.8;
    EXPECT_LE(e.realTime - last.realTime, most + 3 * kFrame) << e.what;
    last = e;
  }
}

TEST_F(Opponent, AnExhaustedFighterCyclesOnWithoutPunchingOrReleasing) {
  startMatch(6);
  shift(Side::Blue, 28);
  RedButton::canPunch = false;
  int cycles = 0;
  bool was = true;
  std::vector<Event> events = watch(4, [&] {
    cycles += red().buttonPressed && !was;
    was = red().buttonPressed;
  });
  EXPECT_EQ(count(events, "punch"), 0);
  EXPECT_EQ(count(events, "release"), 0);
  EXPECT_GE(cycles, 2) << "the cycles go on";
  RedButton::canPunch = true;
  events = watch(2);
  ASSERT_GE(count(events, "punch"), 1);
  for (const Event& e : events)
    if (e.what != "release") {
      EXPECT_EQ(e.what, "front") << "the fist that was due";
      break;
    }
}

TEST_F(Opponent, APassedBlueFighterStillGetsPunched) {
  startMatch(9);
  shift(Side::Blue, -36);  // the blue body 20 to the left of the red one
  ASSERT_LT(body(Side::Blue).transform().position().x, body(Side::Red).transform().position().x);
  // Short of the referee's count, which puts the fighters back after two seconds.
  const std::vector<Event> events = watch(1.9);
  EXPECT_TRUE(RedButton::itIsNear);
  EXPECT_GE(count(events, "punch"), 1);
  EXPECT_GE(count(events, "release"), 1);
}

TEST_F(Opponent, LeaningBackStopsThePunchesUntilTheFightersHaveMet) {
  HUDController::SetComputerAi = false;
  startMatch(4);
  shift(Side::Blue, 20);
  const auto back = leaning(70);
  for (int i = 0; i < 3; ++i) {
    back();
    frame();
  }
  ASSERT_GT(body(Side::Red).get<RigidBody>()->rotation(), 60);
  ASSERT_FALSE(RedButton::itIsTimeToJump);
  red().computerAi = true;

  std::vector<Event> events = watch(4, back);
  EXPECT_EQ(count(events, "punch"), 0);
  EXPECT_GE(count(events, "release"), 2) << "the cycles run on without effect";

  // Once they have met, the same lean no longer stops the punches.
  body(Side::Red).transform().setRotation(0);
  shift(Side::Blue, body(Side::Red).transform().position().x + 10 - body(Side::Blue).transform().position().x);
  frame();
  ASSERT_TRUE(RedButton::itIsNear);
  shift(Side::Blue, 20);
  events = watch(4, back);
  EXPECT_GE(count(events, "punch"), 2);
}

TEST_F(Opponent, LeaningForwardNeverStopsThePunches) {
  startMatch(4);
  shift(Side::Blue, 20);
  const std::vector<Event> events = watch(4, leaning(-70));
  EXPECT_FALSE(RedButton::itIsNear);
  EXPECT_GE(count(events, "punch"), 2);
}

}  // namespace
}  // namespace ka::test
