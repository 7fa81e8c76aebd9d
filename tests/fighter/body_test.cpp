// The bodies on a bench: a fighter's body over a floor it does not collide with, so the ground
// probe decides "grounded" and nothing but the behaviour pushes the body. Impulses and torques
// are read back as the velocity changes they cause.

#include <gtest/gtest.h>

#include "control/red_button.h"
#include "fighter/body.h"
#include "kit/bench.h"
#include "kit/sides.h"
#include "match/hud_controller.h"
#include "platform/physics/physics.h"

namespace ka::test {
namespace {

constexpr int kGroundLayer = 8, kBodyLayer = 9;

class Bodies : public LimbRig, public ::testing::WithParamInterface<Side> {
 protected:
  void SetUp() override {
    LimbRig::SetUp();
    engine().physics().setLayersCollide(kGroundLayer, kBodyLayer, false);
    GameObject& floor = engine().create("floor");
    floor.setLayer(kGroundLayer);
    floor.transform().setPosition(Vec2{0, -20});
    floor.add<Collider>(ColliderDef::box({400, 40}));  // top at y = 0
  }

  struct OnBench {
    GameObject* object;
    RigidBody* rb;
    BodyBalance* balance;
  };

  /// A body whose probe sits at its own origin, so tilting it never lifts the probe off the floor.
  /// Grounded: the origin just under the floor's top; airborne: high above it.
  template <class B>
  OnBench put(bool grounded, float jumpX = 0, float jumpY = 0, float returnTorque = 0) {
    if (current_) engine().destroy(current_);
    GameObject& o = engine().create("body");
    o.setLayer(kBodyLayer);
    o.transform().setPosition(Vec2{0, grounded ? -0.5f : 50.0f});
    RigidBody& rb = o.add<RigidBody>(BodyDef{.angularDamping = 0});
    o.add<Collider>(ColliderDef::box({2, 2}));
    GameObject& probe = engine().create("groundCheck", &o);
    B& b = o.add<B>();
    b.groundCheck = Ref<Transform>(&probe.transform());
    b.whatIsGround = layerBit(kGroundLayer);
    b.groundCheckRadius = 1;
    b.jumpX = jumpX;
    b.jumpY = jumpY;
    b.returnTorque = returnTorque;
    current_ = &o;
    // Its start, and a step in which it probes the floor.
    frame(1, 0.02);
    return {&o, &rb, &b};
  }
  /// The side's body: Torque for red, RightBody for blue.
  OnBench put(Side side, bool grounded, float jumpX = 0, float jumpY = 0, float returnTorque = 0) {
    return side == Side::Red ? put<Torque>(grounded, jumpX, jumpY, returnTorque)
                             : put<RightBody>(grounded, jumpX, jumpY, returnTorque);
  }
  /// Turns the body to `degrees`, at rest.
  static void tilt(const OnBench& b, float degrees) {
    b.object->transform().setRotation(degrees);
    b.rb->setVelocity({0, 0});
    b.rb->setAngularVelocity(0);
  }

 private:
  GameObject* current_ = nullptr;
};

TEST_P(Bodies, TheCentreOfMassIsLowOnTheGroundAndWhenTiltedPastSixty) {
  struct Case {
    bool grounded;
    float rotation;
    Vec2 center;
  };
  const Case cases[] = {
      {true, 0, {0, -7}},    {true, 30, {0, -7}},    {true, -80, {0, -7}},    {false, 0, {0, -2}},
      {false, 60, {0, -2}},  {false, -60, {0, -2}},  {false, 60.5f, {0, -7}}, {false, -60.5f, {0, -7}},
      {false, 170, {0, -7}}, {false, -200, {0, -7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.grounded ? "grounded " : "airborne ") << c.rotation);
    const OnBench b = put(GetParam(), c.grounded);
    EXPECT_EQ(b.balance->grounded, c.grounded);
    tilt(b, c.rotation);
    stillFrame();
    EXPECT_EQ(b.rb->centerOfMass(), c.center);
  }
}

TEST_P(Bodies, AHopLiftsByTheTiltAtLeastTwentyAndAtMostTwelveHundred) {
  struct Case {
    bool grounded;
    float rotation;
    float jumpY;
    float limitRotation, jumpHigh;
    bool hops;
    float up;  // the upward part of the impulse, in the body's own frame
  };
  const Case cases[] = {
      {true, 0, 10, 0, 0, false, 0},         {true, 5, 10, 5, 20, true, 200},    {true, -5, 10, -5, -20, true, 200},
      {true, 20, 10, 20, 20, true, 200},     {true, 45, 10, 45, 45, true, 450},  {true, -45, 10, -45, -45, true, 450},
      {true, 70, 10, 70, 70, true, 700},     {true, 120, 10, 90, 90, true, 900}, {true, -120, 10, -90, -90, true, 900},
      {true, 70, 30, 70, 70, true, 1200},  // 2100, clamped
      {true, -70, 30, -70, -70, true, 1200}, {true, 5, 100, 5, 20, true, 1200},  {false, 30, 10, 30, 30, false, 0},
      {false, -30, 10, -30, -30, false, 0},
  };
  constexpr float kJumpX = 40;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.grounded ? "grounded " : "airborne ") << c.rotation << " jumpY " << c.jumpY);
    const OnBench b = put(GetParam(), c.grounded, kJumpX, c.jumpY);
    tilt(b, c.rotation);
    stillFrame();
    EXPECT_FLOAT_EQ(b.balance->limitRotation, c.limitRotation);
    b.balance->Jump();
    EXPECT_FLOAT_EQ(b.balance->jumpHigh, c.jumpHigh);
    const Vec2 local = rotate(b.rb->velocity() * b.rb->mass(), -c.rotation);
    if (c.hops) {
      EXPECT_NEAR(local.x, kJumpX, 1e-3f * kJumpX);
      EXPECT_NEAR(local.y, c.up, 1e-3f * c.up);
    } else {
      EXPECT_EQ(b.rb->velocity(), (Vec2{0, 0}));
    }
  }
}

TEST_P(Bodies, TheRightingTorqueActsOnlyOnTheGroundAtNormalSpeed) {
  constexpr float kGain = 50;
  struct Case {
    bool grounded;
    double scale;
    float rotation;
  };
  // The angular velocity one frame's righting torque leaves on a body at rest.
  auto spin = [&](const Case& c) {
    const OnBench b = put(GetParam(), c.grounded, 0, 0, kGain);
    tilt(b, c.rotation);
    engine().clock().setTimeScale(c.scale);
    // At normal speed one frame adds the torque, at rest, for the next step to apply. Slowed,
    // a 0.05 frame makes one step; paused, none; three frames give a wrong torque every chance.
    if (c.scale == 1)
      frame(1, 0.02);
    else
      for (int i = 0; i < 3; ++i) frame(1, 0.05);
    engine().clock().setTimeScale(1);
    frame(1, 0.02);
    return b.rb->angularVelocity();
  };
  const float at10 = spin({true, 1, 10});
  EXPECT_LT(at10, 0) << "a body leaning counter-clockwise is turned back clockwise";
  EXPECT_FLOAT_EQ(spin({true, 1, -10}), -at10);
  EXPECT_FLOAT_EQ(spin({true, 1, 30}), 3 * at10);
  EXPECT_FLOAT_EQ(spin({true, 1, 120}), spin({true, 1, 90})) << "the tilt is clamped to 90";
  for (const Case& c : {Case{true, 1, 0}, Case{false, 1, 30}, Case{true, 0.4, 30}, Case{true, 0, 30}}) {
    SCOPED_TRACE(testing::Message() << (c.grounded ? "grounded " : "airborne ") << "scale " << c.scale << " at "
                                    << c.rotation);
    EXPECT_EQ(spin(c), 0);
  }
}

TEST_P(Bodies, TurningOverAsksForAPositionReset) {
  struct Case {
    float rotation;
    bool reload;
  };
  for (const Case& c : {Case{180, false}, Case{-180, false}, Case{179, false}, Case{180.5f, true}, Case{-180.5f, true},
                        Case{400, true}}) {
    SCOPED_TRACE(c.rotation);
    HUDController::reloaded = false;
    const OnBench b = put(GetParam(), false);
    tilt(b, c.rotation);
    stillFrame();
    EXPECT_EQ(HUDController::reloaded, c.reload);
  }
}

TEST_F(Bodies, OnlyTheRedBodyTellsTheComputerWhenItMayPunch) {
  struct Case {
    float rotation;
    bool near;
    bool before;
    bool after;
  };
  const Case cases[] = {
      {59, false, false, true},    {-80, false, false, true}, {60, false, false, false}, {60, false, true, true},
      {60.5f, false, true, false}, {120, false, true, false}, {60.5f, true, true, true}, {60.5f, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rotation << (c.near ? " near" : " apart") << " was " << c.before);
    RedButton::itIsNear = c.near;
    const OnBench red = put<Torque>(true);
    RedButton::itIsTimeToJump = c.before;
    tilt(red, c.rotation);
    stillFrame();
    EXPECT_EQ(RedButton::itIsTimeToJump, c.after);
    EXPECT_EQ(Torque::groundPositionLeftX.get(), red.balance->groundCheck.get());

    const OnBench blue = put<RightBody>(true);
    RedButton::itIsTimeToJump = c.before;
    tilt(blue, c.rotation);
    stillFrame();
    EXPECT_EQ(RedButton::itIsTimeToJump, c.before) << "the blue body leaves the flag alone";
    EXPECT_EQ(RightBody::groundPositionRightX.get(), blue.balance->groundCheck.get());
  }
}

INSTANTIATE_TEST_SUITE_P(BothSides, Bodies, ::testing::Values(Side::Red, Side::Blue), sideParamName);

}  // namespace
}  // namespace ka::test
