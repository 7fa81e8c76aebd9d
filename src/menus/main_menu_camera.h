#pragma once
// The main menu's camera.

#include "platform/behaviour.h"

namespace ka {

class MainMenuCamera : public Behaviour {
 public:
  /// The height the menu camera glides towards, one per page.
  static inline float cameraY = 0;
};

}  // namespace ka
