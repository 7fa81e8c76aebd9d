#pragma once
// The fighters' parts on a bench: the real engine with no scene at all, only what a test puts in
// it: limbs on hinges to fixed posts, bodies over a floor, heads in the air, a camera and its
// markers. The world has no gravity and the bench's joints enforce no limits, so a limb stays at
// whatever angle a test steers it to and every joint record a controller writes can be read back
// as written.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <utility>

#include "core/game_state.h"
#include "kit/frame.h"
#include "platform/frame/engine.h"
#include "platform/physics/physics.h"

namespace ka::test {

/// A limb on the bench: the post it is hinged to, the limb and the hinge.
struct BenchLimb {
  GameObject* post;
  GameObject* limb;
  HingeJoint* hinge;
};

class LimbRig : public ::testing::Test {
 protected:
  using Limb = BenchLimb;
  void SetUp() override {
    state::resetGameState();
    engine_ = std::make_unique<Engine>();
    engine_->log().setEcho(false);
    engine_->physics().setGravity({0, 0});
  }
  void TearDown() override {
    engine_.reset();
    state::resetGameState();
  }

  Engine& engine() { return *engine_; }
  void frame(int n = 1, double dt = kFrame) {
    for (int i = 0; i < n; ++i) engine_->frame(dt);
  }
  /// A frame in which nothing moves and game time stands still: only the per-frame hooks run.
  void stillFrame() {
    Clock& c = engine_->clock();
    const double scale = c.timeScale();
    c.setTimeScale(0);
    engine_->frame(kFrame);
    c.setTimeScale(scale);
  }

  /// One limb on a hinge to a fixed post of its own, with the controller C on it. The joint's
  /// scene values are `scene`; the limb stays put (no gravity, limits not enforced).
  template <class C>
  std::pair<C*, Limb> addLimb(HingeDef scene) {
    const float x = 10.0f * float(limbs_++);  // apart, so no two limbs touch
    GameObject& post = engine_->create("post");
    post.transform().setPosition(Vec2{x, 0});
    post.add<RigidBody>(BodyDef{.type = BodyType::Static});
    GameObject& limb = engine_->create("limb");
    limb.transform().setPosition(Vec2{x, 0});
    limb.add<RigidBody>(BodyDef{.angularDamping = 0});
    limb.add<Collider>(ColliderDef::circle(0.5f));
    scene.useLimits = false;
    scene.limitTorque = 0;
    scene.referenceAngle = 0;
    HingeJoint& h = limb.add<HingeJoint>(*post.get<RigidBody>(), scene);
    C& c = limb.add<C>();
    return {&c, Limb{&post, &limb, &h}};
  }

  /// Turns the limb (and if need be its post, by whole degrees) until the joint reads exactly
  /// `angle`: degrees go through float radians both ways, so the plain opposite rotation can read
  /// a hair off, and thresholds are tested at exactly their value.
  static void steer(const Limb& l, float angle) {
    constexpr float kUp = std::numeric_limits<float>::infinity();
    for (int p = 0; p < 60; ++p) {
      l.post->transform().setRotation(float(p));
      float r = float(p) - angle;
      for (int i = 0; i < 16; ++i) {
        l.limb->transform().setRotation(r);
        l.limb->get<RigidBody>()->setAngularVelocity(0);
        const float got = l.hinge->jointAngle();
        if (got == angle) return;
        r = std::nextafter(r, got < angle ? -kUp : kUp);
      }
    }
    ADD_FAILURE() << "cannot steer the joint to exactly " << angle;
  }
  /// Turns the limb to about `angle`, clear of any threshold.
  static void steerNear(const Limb& l, float angle) {
    l.post->transform().setRotation(0);
    l.limb->transform().setRotation(-angle);
    l.limb->get<RigidBody>()->setAngularVelocity(0);
    ASSERT_NEAR(l.hinge->jointAngle(), angle, 1e-3f);
  }

 private:
  std::unique_ptr<Engine> engine_;
  int limbs_ = 0;
};

}  // namespace ka::test
