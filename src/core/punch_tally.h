#pragma once
// What the book keeps of the fighters' landed blows. A fighter reports each scoring touch as it
// lands, before its burst and its point; the achievement book, which knows whose punches it
// counts and what earns the first punch, decides what the touch is worth to it. A world with no
// book in it has none, and there a touch counts nothing.

#include "core/side.h"

namespace ka {

class PunchTally {
 public:
  /// `side`'s fist (else its foot) has landed a scoring touch on the other head.
  virtual void punchLanded(Side side, bool fist) = 0;

 protected:
  ~PunchTally() = default;
};

}  // namespace ka
