#pragma once
// The fighters' heads.

#include "platform/behaviour.h"

namespace ka {

class HeadController : public Behaviour {
 public:
  /// The red head has been hit: its recoil is due next frame.
  static inline bool headKick = false;
};

class RHeadController : public Behaviour {
 public:
  static inline bool headKick = false;
};

}  // namespace ka
