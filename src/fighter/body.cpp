#include "fighter/body.h"

#include <algorithm>

#include "platform/engine/world.h"
#include "platform/physics/physics.h"

namespace ka {

void BodyBalance::onStart() { gameObject().get<RigidBody>()->setCenterOfMass(kLowCenter); }

void BodyBalance::onStep() {
  Transform* probe = groundCheck.get();
  grounded = probe && engine().physics().overlapCircle(probe->position(), groundCheckRadius, whatIsGround);
}

void BodyBalance::onFrame() {
  RigidBody& rb = *gameObject().get<RigidBody>();
  published_ = groundCheck;
  if (side_ == Side::Red && rb.rotation() < 60) state::RedButton::itIsTimeToJump = true;
  rb.setCenterOfMass(grounded ? kLowCenter : kAirCenter);
  if (rb.rotation() > 60) {
    if (side_ == Side::Red && !state::RedButton::itIsNear) state::RedButton::itIsTimeToJump = false;
    rb.setCenterOfMass(kLowCenter);
  } else if (rb.rotation() < -60) {
    rb.setCenterOfMass(kLowCenter);
  }
  limitRotation = std::clamp(rb.rotation(), -90.0f, 90.0f);
  // Turned over: the match resumes from a position reset.
  if (rb.rotation() > 180 || rb.rotation() < -180) state::HUDController::reloaded = true;
  // The torque opposes the tilt and grows with it up to 90 degrees. It is left out in the air,
  // when paused and in slow motion.
  if (limitRotation != 0 && grounded && clock().timeScale() == 1) rb.addTorque(-returnTorque * limitRotation);
}

void BodyBalance::Jump() {
  jumpHigh = limitRotation;
  if (limitRotation > 0 && limitRotation < 20)
    jumpHigh = 20;
  else if (limitRotation < 0 && limitRotation > -20)
    jumpHigh = -20;
  const float lift = std::clamp(jumpY * jumpHigh, -1200.0f, 1200.0f);
  RigidBody& rb = *gameObject().get<RigidBody>();
  if (limitRotation > 0 && grounded)
    rb.addRelativeImpulse({jumpX, lift});
  else if (limitRotation < 0 && grounded)
    rb.addRelativeImpulse({jumpX, -lift});
}

}  // namespace ka
