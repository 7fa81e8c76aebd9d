#pragma once
// The stamina bars of real mode.

#include "platform/behaviour.h"

namespace ka {

class TirednessBarLeft : public Behaviour {
 public:
  /// The red fighter's tiredness, 0 to the bar's maximum.
  static inline float cur_tiredness = 0;
  /// One punch's worth of tiredness.
  void DecreaseTirednessBar() { cur_tiredness += 15; }
};

class TirednessBarRight : public Behaviour {
 public:
  static inline float cur_tiredness = 0;
  void DecreaseTirednessBar() { cur_tiredness += 15; }
};

}  // namespace ka
