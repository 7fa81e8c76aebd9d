#include "fighter/head_controller.h"

#include "platform/physics/physics.h"

namespace ka {

void HeadJoint::HeadKick() {
  if (RigidBody* rb = gameObject().get<RigidBody>()) rb->addRelativeImpulse({jumpX, jumpY});
}

}  // namespace ka
