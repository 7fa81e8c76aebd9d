#pragma once
// The fighters' bodies: balance and hop.

#include "platform/behaviour.h"

namespace ka {

class Torque : public Behaviour {
 public:
  /// The red body's ground-check point; absent once its object is gone.
  static inline Ref<Transform> groundPositionLeftX;
};

class RightBody : public Behaviour {
 public:
  static inline Ref<Transform> groundPositionRightX;
};

}  // namespace ka
