#pragma once
// The match screen's controls that the fighters' own rules drive: a tired fighter's punch pad
// goes dead while it recovers, and the pause button with it. The match screen's controller
// provides them (a behaviour found like any other); the rules that use them know no screen.

#include "core/side.h"
#include "platform/ui/ui.h"

namespace ka {

class Button;

class MatchControls {
 public:
  /// The punch pad of this side, or nullptr.
  virtual Button* punchPad(Side side) const = 0;
  /// Lets the pause button be pressed, or not.
  virtual void setPauseUsable(bool usable) = 0;

 protected:
  ~MatchControls() = default;
};

}  // namespace ka
