// The eight limb controllers on a bench: every command's joint records, the motor cut-off, the
// return and punch locks at their thresholds, and the loser's dropped guard.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "achievements/ads.h"
#include "control/blue_button.h"
#include "control/red_button.h"
#include "control/tiredness_bar.h"
#include "fighter/limb_controller.h"
#include "kit/bench.h"
#include "match/timer_mode.h"
#include "platform/physics/physics.h"

namespace ka::test {
namespace {

constexpr float kSpeed = 333;        // the limb's own speed field (degrees per second)
constexpr float kPunchTorque = 777;  // the limb's handMaxTorque
constexpr float kSceneTorque = 55;   // the joint's maximum torque as the scene left it

/// One limb class as the limb table gives it. Speeds are signs on the limb's own speed field;
/// "above" means the lock applies when the angle is greater than the threshold.
struct LimbCase {
  const char* name;
  bool red;
  float returnSign;
  JointAngleLimits guard;
  float returnThreshold;
  bool returnAbove;
  float returnPin;
  float punchSign;
  JointAngleLimits punch;
  float punchThreshold;
  bool punchAbove;
  float punchPin;
  JointAngleLimits drop;
};

const LimbCase kCases[] = {
    {"HandController", true, -1, {-120, -130}, -130, false, -130, +1, {-25, -20}, -30, true, -25, {-130, 0}},
    {"BackHandController", true, -1, {-120, -130}, -130, false, -130, +1, {-25, -20}, -30, true, -25, {-130, 0}},
    {"ArmController", true, +1, {80, 85}, 85, true, 85, -1, {0, 5}, 5, false, 5, {0, 85}},
    {"BackArmController", true, +1, {80, 85}, 85, true, 85, -1, {0, 5}, 5, false, 5, {0, 85}},
    {"RHandController", false, +1, {130, 120}, 130, true, 130, -1, {20, 25}, 30, false, 25, {0, 130}},
    {"RBackHandController", false, +1, {130, 120}, 130, true, 130, -1, {20, 25}, 30, false, 25, {0, 130}},
    {"RArmController", false, -1, {-80, -85}, -85, false, -85, +1, {0, -5}, -5, true, -5, {0, -90}},
    {"RBackArmController", false, -1, {-80, -85}, -85, false, -85, +1, {0, -5}, -5, true, -5, {0, -90}},
};

/// A controller on the bench, with its three commands.
struct OnBench {
  LimbJoint* controller = nullptr;
  BenchLimb limb{};
  std::function<void()> punch, back, drop;
};

class Limbs : public LimbRig {
 protected:
  static HingeDef scene(bool useMotor = false) {
    HingeDef d;
    d.motor = {12, kSceneTorque};
    d.useMotor = useMotor;
    d.limits = {-1, 1};
    return d;
  }

  template <class C>
  OnBench put(HingeDef d) {
    auto [c, limb] = addLimb<C>(d);
    OnBench b{c, limb, {}, {}, {}};
    if constexpr (std::is_base_of_v<HandLimb, C>) {
      c->handMotorTorque = kSpeed;
      c->handMaxTorque = kPunchTorque;
      b.punch = [c] { c->HandPunch(); };
      b.back = [c] { c->SetStartOptions(); };
      b.drop = [c] { c->HandsDown(); };
    } else {
      c->armMotorTorque = kSpeed;
      c->handMaxTorque = kPunchTorque;
      b.punch = [c] { c->ArmPunch(); };
      b.back = [c] { c->SetStartOptions(); };
      b.drop = [c] { c->ArmsDown(); };
    }
    return b;
  }
  OnBench put(const char* name, HingeDef d = scene()) {
    const std::string n = name;
    if (n == "HandController") return put<HandController>(d);
    if (n == "BackHandController") return put<BackHandController>(d);
    if (n == "ArmController") return put<ArmController>(d);
    if (n == "BackArmController") return put<BackArmController>(d);
    if (n == "RHandController") return put<RHandController>(d);
    if (n == "RBackHandController") return put<RBackHandController>(d);
    if (n == "RArmController") return put<RArmController>(d);
    return put<RBackArmController>(d);
  }
  static void setPunchFlag(bool red, bool on) { (red ? RedButton::itIsKick : BlueButton::itIsKick) = on; }
};

JointMotor motor(float speed, float torque) { return {speed, torque}; }

// A side that guards or punches at other angles than the other's mirror image fights another fight:
// five degrees on one arm gave one side three matches in five under the same presses.
TEST(LimbTables, TheBlueLimbsMirrorTheRedOnes) {
  auto mirrored = [](JointAngleLimits red, JointAngleLimits blue) {
    return std::minmax(red.min, red.max) == std::minmax(-blue.min, -blue.max);
  };
  struct Pair {
    const char* what;
    const LimbTable &red, &blue;
  };
  // The back arms use their side's one arm table (EveryCommandWritesTheLimbTableAsWritten).
  const Pair pairs[] = {{"hand", limbs::kRedHand, limbs::kBlueHand}, {"arm", limbs::kRedArm, limbs::kBlueArm}};
  for (const Pair& p : pairs) {
    SCOPED_TRACE(p.what);
    EXPECT_TRUE(mirrored(p.red.guard, p.blue.guard));
    EXPECT_TRUE(mirrored(p.red.punch, p.blue.punch));
    EXPECT_EQ(p.red.returnThreshold, -p.blue.returnThreshold);
    EXPECT_EQ(p.red.returnPin, -p.blue.returnPin);
    EXPECT_NE(p.red.returnAbove, p.blue.returnAbove);
    EXPECT_EQ(p.red.punchThreshold, -p.blue.punchThreshold);
    EXPECT_EQ(p.red.punchPin, -p.blue.punchPin);
    EXPECT_NE(p.red.punchAbove, p.blue.punchAbove);
    EXPECT_EQ(p.red.returnSign, -p.blue.returnSign);
    EXPECT_EQ(p.red.punchSign, -p.blue.punchSign);
  }
  for (auto limits : {&LegTable::stance, &LegTable::wide, &LegTable::narrow})
    EXPECT_TRUE(mirrored(limbs::kRedLeg.*limits, limbs::kBlueLeg.*limits));
}

TEST_F(Limbs, EveryCommandWritesTheLimbTableAsWritten) {
  for (const LimbCase& c : kCases) {
    SCOPED_TRACE(c.name);
    // The scene leaves the motor on: the set-up's return to guard does not touch the flag.
    OnBench b = put(c.name, scene(/*useMotor=*/true));
    HingeJoint& h = *b.limb.hinge;
    frame();  // set-up

    // Before the first punch the return keeps the joint's own maximum torque.
    EXPECT_EQ(h.limits(), c.guard);
    EXPECT_EQ(h.motor(), motor(c.returnSign * kSpeed, kSceneTorque));
    EXPECT_TRUE(h.useMotor());
    EXPECT_FALSE(b.controller->motorUsed);
    EXPECT_TRUE(b.controller->enableTimer);

    b.drop();
    EXPECT_EQ(h.limits(), c.drop);
    EXPECT_FALSE(h.useMotor());
    EXPECT_EQ(h.motor(), motor(c.returnSign * kSpeed, kSceneTorque));  // the drop leaves the motor
    EXPECT_FALSE(b.controller->motorUsed);

    // A return after a drop: guard and speed, and the motor stays off.
    b.back();
    EXPECT_EQ(h.limits(), c.guard);
    EXPECT_FALSE(h.useMotor());
    EXPECT_TRUE(b.controller->motorUsed);

    b.punch();
    EXPECT_EQ(h.limits(), c.punch);
    EXPECT_EQ(h.motor(), motor(c.punchSign * kSpeed, kPunchTorque));
    EXPECT_TRUE(h.useMotor());
    EXPECT_TRUE(b.controller->motorUsed);
    EXPECT_TRUE(b.controller->enableTimer);

    // From the first punch on, a return turns back with the punch's torque.
    b.back();
    EXPECT_EQ(h.limits(), c.guard);
    EXPECT_EQ(h.motor(), motor(c.returnSign * kSpeed, kPunchTorque));
    EXPECT_TRUE(h.useMotor());
  }
}

TEST_F(Limbs, OnlyTheHandsCountAPunchOnTheStaminaBarAndOnlyOutsideCrazyMode) {
  struct Case {
    const char* name;
    bool red, crazy;
    bool barBeforeStart;  // the bar is in the scene before the limb's first frame
    float counted;        // tiredness one punch adds
  };
  const Case cases[] = {
      {"HandController", true, false, true, 15},
      {"BackHandController", true, false, false, 15},  // red hands look the bar up at every punch
      {"ArmController", true, false, true, 0},
      {"HandController", true, true, true, 0},
      {"RHandController", false, false, true, 15},
      {"RBackHandController", false, false, false, 0},  // blue hands look it up once, at the start
      {"RArmController", false, false, true, 0},
      {"RBackHandController", false, true, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.crazy ? " crazy" : " real") + (c.barBeforeStart ? "" : ", bar added late"));
    ads::crazyMode = c.crazy;
    GameObject& barObject = engine().create("bar");
    if (c.barBeforeStart) {
      if (c.red)
        barObject.add<TirednessBarLeft>();
      else
        barObject.add<TirednessBarRight>();
    }
    OnBench b = put(c.name);
    frame();
    if (!c.barBeforeStart) {
      if (c.red)
        barObject.add<TirednessBarLeft>();
      else
        barObject.add<TirednessBarRight>();
    }
    float& tiredness = c.red ? TirednessBarLeft::cur_tiredness : TirednessBarRight::cur_tiredness;
    tiredness = 0;
    b.punch();
    EXPECT_EQ(tiredness, c.counted);
    engine().destroy(barObject);
    engine().destroy(b.limb.limb);
    frame();
  }
}

TEST_F(Limbs, TheMotorIsCutAtLeastTwoTenthsOfGameTimeAfterACommand) {
  // Started at several game times, so the clock's rounding has a chance to shave the 0.2.
  for (int startFrames : {32, 64, 96, 640, 6400}) {
    SCOPED_TRACE(startFrames);
    SetUp();
    OnBench b = put("HandController");
    frame(startFrames);
    b.punch();
    const double commanded = engine().clock().time();
    frame(1, 0.19);
    EXPECT_TRUE(b.controller->enableTimer);
    EXPECT_TRUE(b.limb.hinge->useMotor());
    frame(1, 0.2 - (engine().clock().time() - commanded));
    ASSERT_NEAR(engine().clock().time() - commanded, 0.2, 1e-12);
    EXPECT_FALSE(b.controller->enableTimer);
    EXPECT_FALSE(b.limb.hinge->useMotor());
    EXPECT_FALSE(b.controller->motorUsed);
    TearDown();
  }
}

TEST_F(Limbs, ThePausedGameClockHoldsTheCutOff) {
  OnBench b = put("RArmController");
  frame();
  b.punch();
  const double commanded = engine().clock().time();
  engine().clock().setTimeScale(0);
  frame(10 * kFramesPerSecond);  // ten real seconds of pause
  EXPECT_TRUE(b.controller->enableTimer);
  EXPECT_TRUE(b.limb.hinge->useMotor());
  engine().clock().setTimeScale(0.4);  // slow motion counts at its own pace
  frame(1, 0.25);
  EXPECT_TRUE(b.controller->enableTimer);
  engine().clock().setTimeScale(1);
  frame(1, 0.2 - (engine().clock().time() - commanded));
  EXPECT_FALSE(b.controller->enableTimer);
  EXPECT_FALSE(b.limb.hinge->useMotor());
}

/// Just past a threshold, on the side where the lock applies.
float beyond(float threshold, bool above) { return above ? threshold + 0.5f : threshold - 0.5f; }

TEST_F(Limbs, LocksPinPastTheirStrictThresholdsAtTheirOwnAngles) {
  for (const LimbCase& c : kCases) {
    SCOPED_TRACE(c.name);
    OnBench b = put(c.name);
    HingeJoint& h = *b.limb.hinge;
    frame();

    // Return lock: armed by a return while no punch is under way.
    setPunchFlag(c.red, false);
    b.punch();
    b.back();
    steer(b.limb, c.returnThreshold);
    stillFrame();
    EXPECT_EQ(h.limits(), c.guard) << "pinned at the threshold itself";
    steerNear(b.limb, beyond(c.returnThreshold, c.returnAbove));
    stillFrame();
    EXPECT_EQ(h.limits(), (JointAngleLimits{c.returnPin, c.returnPin}));
    EXPECT_FALSE(h.useMotor());
    EXPECT_FALSE(b.controller->motorUsed);

    // Punch lock: armed by a punch while the fighter's punch flag is up.
    setPunchFlag(c.red, true);
    b.punch();
    EXPECT_EQ(h.limits(), c.punch) << "a punch replaces the pinned limits";
    steer(b.limb, c.punchThreshold);
    stillFrame();
    EXPECT_EQ(h.limits(), c.punch) << "pinned at the threshold itself";
    steerNear(b.limb, beyond(c.punchThreshold, c.punchAbove));
    stillFrame();
    EXPECT_EQ(h.limits(), (JointAngleLimits{c.punchPin, c.punchPin}));
    EXPECT_FALSE(h.useMotor());
    EXPECT_FALSE(b.controller->motorUsed);

    // A punch whose flag a scoring hit has cleared keeps its punch limits.
    b.punch();
    setPunchFlag(c.red, false);
    steerNear(b.limb, beyond(c.punchThreshold, c.punchAbove));
    stillFrame();
    EXPECT_EQ(h.limits(), c.punch);
    EXPECT_TRUE(h.useMotor());

    // A return while a punch is still flagged is not locked.
    setPunchFlag(c.red, true);
    b.back();
    steerNear(b.limb, beyond(c.returnThreshold, c.returnAbove));
    stillFrame();
    EXPECT_EQ(h.limits(), c.guard);

    // Once the motor is cut, neither lock applies.
    setPunchFlag(c.red, false);
    b.back();
    frame(1, 0.2);
    ASSERT_FALSE(b.controller->enableTimer);
    steerNear(b.limb, beyond(c.returnThreshold, c.returnAbove));
    stillFrame();
    EXPECT_EQ(h.limits(), c.guard);
    setPunchFlag(c.red, true);
    b.punch();
    frame(1, 0.2);
    steerNear(b.limb, beyond(c.punchThreshold, c.punchAbove));
    stillFrame();
    EXPECT_EQ(h.limits(), c.punch);

    setPunchFlag(c.red, false);
    engine().destroy(b.limb.limb);
    engine().destroy(b.limb.post);
    frame();
  }
}

TEST_F(Limbs, TheLoserOfATimedMatchDropsItsGuardEveryFrameWhileTheResultIsShown) {
  std::vector<std::pair<const LimbCase*, OnBench>> bench;
  for (const LimbCase& c : kCases) bench.emplace_back(&c, put(c.name));
  frame();

  struct Case {
    bool shown;
    int red, blue;
    bool redDrops, blueDrops;
  };
  const Case cases[] = {
      {true, 3, 5, true, false},  {true, 5, 3, false, true},   {true, 4, 4, false, false},
      {true, 0, 0, false, false}, {false, 3, 5, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.shown ? "shown " : "not shown ") << c.red << ":" << c.blue);
    TimerMode::showTimeModeWinner = c.shown;
    RedKickScore::score = c.red;
    BlueKickScore::score = c.blue;
    for (int round = 0; round < 3; ++round) {
      // Every frame: a return in between is undone by the next frame.
      for (auto& [limbCase, b] : bench) b.back();
      stillFrame();
      for (auto& [limbCase, b] : bench) {
        SCOPED_TRACE(limbCase->name);
        const bool drops = limbCase->red ? c.redDrops : c.blueDrops;
        EXPECT_EQ(b.limb.hinge->limits(), drops ? limbCase->drop : limbCase->guard);
        if (drops) {
          EXPECT_FALSE(b.limb.hinge->useMotor());
        }
      }
    }
  }
}

}  // namespace
}  // namespace ka::test
