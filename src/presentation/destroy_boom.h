#pragma once
// The hit effect.

#include "platform/behaviour.h"

namespace ka {

class DestroyBoom : public Behaviour {
 public:
  /// A hit effect is showing.
  static inline bool enableEffect = false;
};

}  // namespace ka
