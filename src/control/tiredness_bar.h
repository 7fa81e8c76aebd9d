#pragma once
// The stamina bars of real mode.

#include "platform/behaviour.h"

namespace ka {

class TirednessBarLeft : public Behaviour {
 public:
  /// The red fighter's tiredness, 0 to the bar's maximum.
  static inline float cur_tiredness = 0;
};

class TirednessBarRight : public Behaviour {
 public:
  static inline float cur_tiredness = 0;
};

}  // namespace ka
