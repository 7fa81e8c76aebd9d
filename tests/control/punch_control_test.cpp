// The two punch controls in the match scene, pressed and released by name as a finger, a key or a
// script would: the fists take turns, a release brings all four back, an exhausted fighter's
// presses and releases are dropped, and the punch sound obeys the sound switch.

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "kit/game_test.h"
#include "platform/physics/physics.h"

namespace ka::test {
namespace {

/// One fighter's punch control, and what its presses and releases write to the limbs.
struct Pad {
  Side side;
  const char* control;
  bool& itIsKick;
  bool& canPunch;
  JointAngleLimits handPunch, armPunch, handGuard, armGuard, backArmGuard;
  float handReturnSign, armReturnSign;
};
const Pad kPads[] = {
    {Side::Red,
     "red-punch",
     RedButton::itIsKick,
     RedButton::canPunch,
     {-25, -20},
     {0, 5},
     {-120, -130},
     {80, 85},
     {80, 85},
     -1,
     +1},
    {Side::Blue,
     "blue-punch",
     BlueButton::itIsKick,
     BlueButton::canPunch,
     {20, 25},
     {0, -5},
     {130, 120},
     {-80, -85},
     {-80, -85},
     +1,
     -1},
};

const Pad& padOf(Side side) { return kPads[side == Side::Red ? 0 : 1]; }

PunchControl& controlOf(const Engine& e, Side side) {
  return side == Side::Red ? static_cast<PunchControl&>(the<RedButton>(e)) : the<BlueButton>(e);
}

class Controls : public GameTest, public ::testing::WithParamInterface<Side> {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    presetMatch();
  }
  /// Which fist a press just threw: the pair whose joints took the punch limits.
  std::string thrown(const Pad& s) {
    const Fists f = fists(s.side);
    const bool front = f.hand->hingeJoint2D->limits() == s.handPunch && f.arm->hingeJoint2D->limits() == s.armPunch;
    const bool back =
        f.backHand->hingeJoint2D->limits() == s.handPunch && f.backArm->hingeJoint2D->limits() == s.armPunch;
    return front && !back ? "front" : back && !front ? "back" : "none";
  }
  /// Every limb's records and flags, to tell whether anything was commanded.
  struct Snapshot {
    std::vector<JointAngleLimits> limits;
    std::vector<JointMotor> motors;
    std::vector<bool> useMotor;
    std::vector<double> commanded;
    bool operator==(const Snapshot&) const = default;
  };
  Snapshot snapshot(const Pad& s) {
    Snapshot out;
    for (LimbJoint* l : fists(s.side).all()) {
      out.limits.push_back(l->hingeJoint2D->limits());
      out.motors.push_back(l->hingeJoint2D->motor());
      out.useMotor.push_back(l->hingeJoint2D->useMotor());
      out.commanded.push_back(l->timeDelay);
    }
    return out;
  }
};

TEST_P(Controls, FistsTakeTurnsAndEveryReleaseSendsAllFourBackToGuard) {
  const Pad& s = padOf(GetParam());
  startMatch();
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    press(s.control);
    EXPECT_TRUE(s.itIsKick);
    EXPECT_EQ(thrown(s), i % 2 == 0 ? "front" : "back");
    frame(20);  // held: the motors are cut, the fist stays out
    release(s.control);
    EXPECT_FALSE(s.itIsKick);
    const Fists f = fists(s.side);
    const JointAngleLimits guards[] = {s.handGuard, s.armGuard, s.handGuard, s.backArmGuard};
    const float signs[] = {s.handReturnSign, s.armReturnSign, s.handReturnSign, s.armReturnSign};
    const auto all = f.all();
    for (size_t k = 0; k < all.size(); ++k) {
      SCOPED_TRACE(k);
      // Pinned at once if a limb already stood past its guard, else at its guard limits.
      const JointAngleLimits l = all[k]->hingeJoint2D->limits();
      EXPECT_TRUE(l == guards[k] || l.min == l.max) << l.min << ", " << l.max;
      EXPECT_EQ(all[k]->hingeJoint2D->motor().motorSpeed * signs[k],
                std::abs(all[k]->hingeJoint2D->motor().motorSpeed));
      EXPECT_NE(all[k]->hingeJoint2D->motor().motorSpeed, 0);
      // Every limb's cut-off timer restarts at the release, the idle pair's too.
      EXPECT_EQ(all[k]->timeDelay, gameTime());
      EXPECT_TRUE(all[k]->enableTimer);
    }
    frame(20);
  }
}

TEST_P(Controls, AReleaseWithNoPunchStillWritesTheGuard) {
  const Pad& s = padOf(GetParam());
  startMatch();
  frame(30);
  if (s.side == Side::Red)
    the<RedButton>().PunchButtonUp();
  else
    the<BlueButton>().PunchButtonUp();
  for (LimbJoint* l : fists(s.side).all()) {
    EXPECT_EQ(l->timeDelay, gameTime());
    EXPECT_TRUE(l->enableTimer);
  }
  EXPECT_FALSE(s.itIsKick);
}

TEST_P(Controls, AnExhaustedFighterDropsPressesAndReleasesAndKeepsItsTurn) {
  const Pad& s = padOf(GetParam());
  startMatch();
  // A first punch, returned: the back fist is due next.
  press(s.control);
  ASSERT_EQ(thrown(s), "front");
  release(s.control);
  frame(30);
  takePunchSounds();

  s.canPunch = false;
  const Snapshot before = snapshot(s);
  press(s.control);
  frame(3);
  EXPECT_FALSE(s.itIsKick);
  EXPECT_TRUE(takePunchSounds().empty());
  release(s.control);
  EXPECT_EQ(snapshot(s), before) << "nothing was commanded";

  s.canPunch = true;
  press(s.control);
  EXPECT_EQ(thrown(s), "back") << "the fist that was due";
  // Exhausted while punching: the release is dropped and the fist stays out.
  s.canPunch = false;
  frame(20);  // past the cut-off, so the limbs settle
  const Snapshot out = snapshot(s);
  release(s.control);
  EXPECT_EQ(snapshot(s), out);
  EXPECT_TRUE(s.itIsKick) << "only an accepted release lowers the flag";
  s.canPunch = true;
  press(s.control);
  release(s.control);
  EXPECT_FALSE(s.itIsKick);
  frame(30);
}

ClipRef decoy() {
  auto c = std::make_shared<SoundClip>();
  c->name = "decoy";
  c->samples.assign(441, 0.0f);
  return c;
}

TEST_P(Controls, APunchPlaysOneOfTheFirstFourClipsOnlyWithTheSoundOn) {
  const Pad& s = padOf(GetParam());
  startMatch(11);
  // A fifth clip in the list is never drawn.
  controlOf(engine(), s.side).ad.push_back(decoy());
  takePunchSounds();

  HUDController::enableSound = false;
  for (int i = 0; i < 6; ++i) {
    press(s.control);
    EXPECT_NE(thrown(s), "none") << "silent, the punch is thrown all the same";
    release(s.control);
  }
  EXPECT_TRUE(takePunchSounds().empty());
  HUDController::enableSound = true;

  std::map<std::string, int> heard;
  constexpr int kPresses = 120;
  for (int i = 0; i < kPresses; ++i) {
    press(s.control);
    const auto played = takePunchSounds();
    ASSERT_EQ(played.size(), 1u) << "press " << i;
    ++heard[played[0]];
    release(s.control);
    EXPECT_TRUE(takePunchSounds().empty()) << "a release is silent";
  }
  EXPECT_EQ(heard.count("decoy"), 0u);
  for (const char* clip : {"punch-0", "punch-1", "punch-2", "punch-3"}) EXPECT_GT(heard[clip], kPresses / 8) << clip;
}

TEST_F(Controls, InOnePlayerGamesTheRedPadIsGoneButTheComputerPlays) {
  HUDController::SetComputerAi = true;
  startMatch();
  EXPECT_EQ(engine().ui().control("red-punch"), nullptr);
  ASSERT_NE(engine().ui().control("blue-punch"), nullptr);
  const auto before = snapshot(padOf(Side::Red));
  press("red-punch");  // the left half of the screen, Left Shift, A: no control takes it
  EXPECT_FALSE(RedButton::itIsKick);
  EXPECT_TRUE(the<RedButton>().buttonPressed) << "the computer's cycle runs";
  runSeconds(3);
  EXPECT_NE(snapshot(padOf(Side::Red)), before) << "and it punches";
}

INSTANTIATE_TEST_SUITE_P(BothSides, Controls, ::testing::Values(Side::Red, Side::Blue), sideParamName);

}  // namespace
}  // namespace ka::test
