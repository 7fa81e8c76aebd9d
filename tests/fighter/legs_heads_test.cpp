// The legs in the match scene, kicking with every punch in kick mode and never otherwise; the
// heads on a bench, snapping back once per hit.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "kit/bench.h"
#include "kit/game_test.h"
#include "platform/physics/physics.h"
#include "platform/ui/ui.h"

namespace ka::test {
namespace {

struct LegSide {
  bool red;
  const char* control;
  JointAngleLimits stance, wide, narrow;
};
const LegSide kLegSides[] = {
    {true, "red-punch", {-15, -10}, {-120, -125}, {-70, -75}},
    {false, "blue-punch", {10, 15}, {120, 125}, {70, 75}},
};

HingeJoint& legJoint(const Engine& e, bool red) {
  LegJoint& leg = red ? static_cast<LegJoint&>(the<LegController>(e)) : the<RLegController>(e);
  return *leg.hingeJoint2D;
}

class Legs : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    presetMatch();
  }
};

TEST_F(Legs, InKickModeEveryPunchKicksToEitherPositionAboutHalfTheTime) {
  ads::kickBoxing = true;
  startMatch(7);
  the<TimerMode>().timer = 1e6;  // a match long enough for all the kicks
  constexpr int kKicks = 200;
  std::map<std::pair<bool, int>, int> seen;  // (red, 1 wide / 2 narrow) -> kicks
  int kicks = 0;
  while (kicks < kKicks) {
    for (const LegSide& side : kLegSides) engine().ui().queue({ControlAction::Press, side.control});
    frame();
    if (!fighter(Side::Red) || !fighter(Side::Blue)) {
      // A fighter turned over: the scene is reloaded for a position reset. Kick on after it.
      frame(2);
      the<TimerMode>().timer = 1e6;
      continue;
    }
    for (const LegSide& side : kLegSides) {
      const JointAngleLimits kick = legJoint(engine(), side.red).limits();
      if (kick == side.wide)
        ++seen[{side.red, 1}];
      else if (kick == side.narrow)
        ++seen[{side.red, 2}];
      else
        ADD_FAILURE() << side.control << " kicked to " << kick.min << ", " << kick.max;
    }
    ++kicks;
    frame(8);
    for (const LegSide& side : kLegSides) engine().ui().queue({ControlAction::Release, side.control});
    frame();
    if (!fighter(Side::Red) || !fighter(Side::Blue)) continue;
    for (const LegSide& side : kLegSides)
      EXPECT_EQ(legJoint(engine(), side.red).limits(), side.stance) << side.control << " after kick " << kicks;
    frame(8);
  }
  for (bool red : {true, false}) {
    SCOPED_TRACE(red ? "red" : "blue");
    EXPECT_GT(seen[std::make_pair(red, 1)], kKicks * 4 / 10);
    EXPECT_GT(seen[std::make_pair(red, 2)], kKicks * 4 / 10);
  }
}

// At close quarters, where the other's chest is in the way, a wide kick rises past the body to the
// head, drawn over the other fighter; let go, its foot is never back on its own layer while it is
// inside the other body, which it would otherwise catch on and hold up.
TEST_F(Legs, AWideKickAtCloseQuartersRisesPastTheBodyToTheHeadAndLetsGoOfIt) {
  constexpr int kSeeds = 6, kKicksEach = 6;
  constexpr float kClose = 8.5f;     // bodies this close: the other's chest stands before the foot
  constexpr float kTouching = 3.3f;  // the foot's and the head's radii, 0.9 and 2.3, and a little
  int kicks = 0, reached = 0;
  for (int seed = 1; seed <= kSeeds; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    SetUp();
    ads::kickBoxing = true;
    startMatch(seed);
    the<TimerMode>().timer = 1e6;
    const LegJoint& leg = the<LegController>();
    const Transform& foot = *leg.effectPoint.get();
    auto footInside = [&] {
      return leg.gameObject().layer() == leg.footLayer() &&
             engine().physics().overlapCircle(foot.position(), leg.footRadius() / 2, leg.passes);
    };
    for (int tries = 0, mine = 0; tries < 400 && mine < kKicksEach; ++tries) {
      // Blue hops in until the bodies are close, then red kicks until a kick goes wide.
      const float gap = body(Side::Blue).transform().position().x - body(Side::Red).transform().position().x;
      const bool close = gap < kClose;
      press(close ? "red-punch" : "blue-punch");
      frame();
      if (!close || leg.hingeJoint2D->limits() != kLegSides[0].wide) {
        frame(2);
        release(close ? "red-punch" : "blue-punch");
        frame(20);
        continue;
      }
      float nearest = 1e9f;
      for (int i = 0; i < 15; ++i) {
        frame();
        nearest = std::min(nearest, (foot.position() - head(Side::Blue).transform().position()).length());
      }
      reached += nearest < kTouching;
      // Drawn over the other fighter while it kicks, so the boot is seen landing; behind its own
      // body again once let go.
      const int order = leg.gameObject().get<Shape>()->sortOrder();
      EXPECT_GT(order, head(Side::Blue).get<Shape>()->sortOrder());
      EXPECT_GT(order, body(Side::Blue).get<Shape>()->sortOrder());
      release("red-punch");
      EXPECT_LT(leg.gameObject().get<Shape>()->sortOrder(), body(Side::Red).get<Shape>()->sortOrder());
      for (int i = 0; i < 40; ++i) {
        frame();
        EXPECT_FALSE(footInside()) << "frame " << i << " after the release of kick " << mine;
      }
      ++mine;
      ++kicks;
    }
    TearDown();
  }
  ASSERT_EQ(kicks, kSeeds * kKicksEach);
  // Stopped by the chest on the foot's own layer, 4 of these 36 kicks came to the head.
  EXPECT_GE(reached, kicks / 3) << reached << " of " << kicks << " wide kicks reached the head";
}

TEST_F(Legs, OutsideKickModeTheLegsNeverLeaveTheirStance) {
  for (bool crazy : {true, false}) {
    SCOPED_TRACE(crazy ? "crazy" : "real");
    SetUp();
    ads::crazyMode = crazy;
    startMatch();
    for (int i = 0; i < 12; ++i) {
      for (const LegSide& side : kLegSides) {
        press(side.control);
        frame(5);
        EXPECT_EQ(legJoint(engine(), side.red).limits(), side.stance);
        release(side.control);
        EXPECT_EQ(legJoint(engine(), side.red).limits(), side.stance);
      }
    }
    TearDown();
  }
}

class Heads : public LimbRig {
 protected:
  static constexpr float kJumpX = 3, kJumpY = 4;
  template <class H>
  RigidBody& put(float x, float rotation) {
    GameObject& o = engine().create("head");
    o.transform().setPosition(Vec2{x, 0});
    o.transform().setRotation(rotation);
    RigidBody& rb = o.add<RigidBody>(BodyDef{.angularDamping = 0});
    o.add<Collider>(ColliderDef::circle(1));
    H& h = o.add<H>();
    h.jumpX = kJumpX;
    h.jumpY = kJumpY;
    return rb;
  }
  /// The recoil that moved a head at rest, in the head's own frame.
  static Vec2 recoil(const RigidBody& rb, float rotation) { return rotate(rb.velocity() * rb.mass(), -rotation); }
};

TEST_F(Heads, AHitHeadSnapsBackOnceInItsOwnFrameAndOnlyThatHead) {
  RigidBody& red = put<HeadController>(0, 30);
  RigidBody& blue = put<RHeadController>(10, -20);
  // A request made before the heads start is dropped by their start.
  HeadController::headKick = true;
  RHeadController::headKick = true;
  frame();
  EXPECT_FALSE(HeadController::headKick);
  EXPECT_FALSE(RHeadController::headKick);
  EXPECT_EQ(red.velocity(), (Vec2{0, 0}));
  EXPECT_EQ(blue.velocity(), (Vec2{0, 0}));

  // Two hits on the red head between two frames: one recoil.
  HeadController::headKick = true;
  HeadController::headKick = true;
  frame();
  EXPECT_FALSE(HeadController::headKick);
  const Vec2 once = recoil(red, 30);
  EXPECT_NEAR(once.x, kJumpX, 1e-4);
  EXPECT_NEAR(once.y, kJumpY, 1e-4);
  EXPECT_EQ(blue.velocity(), (Vec2{0, 0}));
  frame(10);
  EXPECT_NEAR(recoil(red, red.rotation()).length(), once.length(), 1e-4) << "no second push";

  RHeadController::headKick = true;
  frame();
  const Vec2 blueOnce = recoil(blue, -20);
  EXPECT_NEAR(blueOnce.x, kJumpX, 1e-4);
  EXPECT_NEAR(blueOnce.y, kJumpY, 1e-4);
  EXPECT_NEAR(recoil(red, red.rotation()).length(), once.length(), 1e-4);

  // A point for blue is a hit on the red head, and the other way round.
  red.setVelocity({0, 0});
  blue.setVelocity({0, 0});
  BlueKickScore::AddPoints(1);
  frame();
  EXPECT_NEAR(recoil(red, 30).y, kJumpY, 1e-4);
  EXPECT_EQ(blue.velocity(), (Vec2{0, 0}));
  red.setVelocity({0, 0});
  RedKickScore::AddPoints(1);
  frame();
  EXPECT_NEAR(recoil(blue, -20).y, kJumpY, 1e-4);
  EXPECT_EQ(red.velocity(), (Vec2{0, 0}));
}

}  // namespace
}  // namespace ka::test
