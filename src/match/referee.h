#pragma once
// The referee, who steps in when the fighters stand swapped.

#include "platform/behaviour.h"

namespace ka {

class RefereeAnim : public Behaviour {
 public:
  /// The blue fighter stands left of the red one: the referee steps in.
  static inline bool EnableReferee = false;
};

class RefereeText : public Behaviour {
 public:
  /// The referee's count, in seconds of game time.
  static inline float timer = 0;
  static inline bool enableTimer = false;
};

}  // namespace ka
