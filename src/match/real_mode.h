#pragma once
// Real mode: lives per round, round wins, round labels.

#include "platform/behaviour.h"

namespace ka {

class RealMode : public Behaviour {
 public:
  /// Lives left in this round.
  static inline int leftLifes = 0;
  static inline int rightLifes = 0;
  /// Snapshots taken before a position reset.
  static inline int saveLeftLifes = 0;
  static inline int saveRightLifes = 0;
  /// The arena carried from one real-mode scene load to the next.
  static inline int levelId = 0;
};

/// Rounds won by the blue fighter.
class RealModeTextBlue : public Behaviour {
 public:
  /// Won a round but not the match: the next round is to be loaded.
  static inline bool enableCoroutine = false;
  /// Won the match: the result is due on screen.
  static inline bool showRealModeWinner = false;
  static inline int score = 0;
};

/// Rounds won by the red fighter.
class RealModeTextRed : public Behaviour {
 public:
  static inline bool enableCoroutine = false;
  static inline bool showRealModeWinner = false;
  static inline int score = 0;
};

/// The first round label.
class RoundText : public Behaviour {
 public:
  /// The coming start resumes a round after a position reset: the label shows a blank.
  static inline bool roundReloaded = false;
  /// The number of the current round.
  static inline int roundCounter = 1;
};

/// The second round label.
class RoundText2 : public Behaviour {
 public:
  static inline bool roundReloaded = false;
};

}  // namespace ka
