#pragma once
// The character select page.

#include "platform/behaviour.h"

namespace ka {

class CharacterSelectMenu : public Behaviour {
 public:
  /// A mode has just been chosen: the page shows its two previews once.
  static inline bool characterSelectMenu = false;
};

}  // namespace ka
