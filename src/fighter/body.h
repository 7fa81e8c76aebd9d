#pragma once
// The fighters' bodies: a low centre of mass and a righting torque keep a grounded body upright,
// and every punch comes with a hop.

#include "core/game_state.h"
#include "platform/engine/behaviour.h"
#include "platform/physics/physics.h"

namespace ka {

class BodyBalance : public Behaviour {
 public:
  /// Gain of the righting torque: torque per degree of tilt.
  float returnTorque = 0;
  /// A point at the bottom of the body where the ground is probed.
  Ref<Transform> groundCheck;
  /// The physics layers that count as ground.
  LayerMask whatIsGround = 0;
  float groundCheckRadius = 0;
  /// The probe touched ground at the last physics step.
  bool grounded = false;
  /// Sideways part of the hop, in the body's own frame.
  float jumpX = 0;
  /// Upward part of the hop per degree of tilt.
  float jumpY = 0;
  /// The tilt used by the last hop.
  float jumpHigh = 0;
  /// The body's rotation clamped to -90..90, refreshed each frame.
  float limitRotation = 0;

  static constexpr Vec2 kLowCenter{0, -7};
  static constexpr Vec2 kAirCenter{0, -2};

  void onStart() override;
  void onStep() override;
  void onFrame() override;
  /// The hop of a punch: uses the tilt and ground contact of the last frame and step.
  void Jump();

 protected:
  BodyBalance(Ref<Transform>& published, Side side) : published_(published), side_(side) {}

 private:
  Ref<Transform>& published_;
  Side side_;
};

/// The red body. It also tells the computer opponent when it may punch.
class Torque final : public BodyBalance, public state::Torque {
 public:
  Torque() : BodyBalance(groundPositionLeftX, Side::Red) {}
};

/// The blue body.
class RightBody final : public BodyBalance, public state::RightBody {
 public:
  RightBody() : BodyBalance(groundPositionRightX, Side::Blue) {}
};

}  // namespace ka
