#pragma once
// The red fighter's punch control and the computer opponent.

#include "platform/behaviour.h"

namespace ka {

class RedButton : public Behaviour {
 public:
  /// The computer opponent may punch now.
  static inline bool itIsTimeToJump = false;
  /// The fighters have been close in this scene.
  static inline bool itIsNear = false;
  /// A red punch is under way.
  static inline bool itIsKick = false;
  /// The red fighter is not exhausted.
  static inline bool canPunch = false;
};

}  // namespace ka
