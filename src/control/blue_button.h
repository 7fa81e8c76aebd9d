#pragma once
// The blue fighter's punch control.

#include "platform/behaviour.h"

namespace ka {

class BlueButton : public Behaviour {
 public:
  /// A blue punch is under way.
  static inline bool itIsKick = false;
  /// The blue fighter is not exhausted.
  static inline bool canPunch = false;
};

}  // namespace ka
