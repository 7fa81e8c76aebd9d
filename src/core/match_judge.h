#pragma once
// What the match makes of the fighters' touches. The fighters report what they did; the match,
// which knows the mode, the score and the result screens, decides what a hit is worth. The match
// screen's controller is the judge of a match (a behaviour found like any other); a world with no
// match in it has none, and there a hit scores nothing.

#include "core/side.h"

namespace ka {

class MatchJudge {
 public:
  /// A match result is on screen. The result flags are down by then, yet a computer opponent
  /// punches on and a punch held at the whistle never gets its release, so the touch rules ask
  /// this too.
  virtual bool resultOnScreen() const = 0;
  /// A scoring hit of `side`'s fist (else its foot) has landed: the point or the life, and what
  /// the book awards for it.
  virtual void hitScored(Side side, bool fist) = 0;

 protected:
  ~MatchJudge() = default;
};

}  // namespace ka
