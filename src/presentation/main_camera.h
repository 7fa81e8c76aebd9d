#pragma once
// The match camera.

#include "platform/behaviour.h"

namespace ka {

class MainCamera : public Behaviour {
 public:
  /// Half the visible height, in world units, that the camera zooms towards.
  static inline float targetOrtho = 17;
};

}  // namespace ka
