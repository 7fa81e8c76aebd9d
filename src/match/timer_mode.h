#pragma once
// The clock of crazy and kick mode, and the points of both fighters.

#include "platform/behaviour.h"

namespace ka {

class TimerMode : public Behaviour {
 public:
  /// Seconds the match clock starts with when the match scene starts.
  static inline float saveTime = 0;
  /// Snapshots taken before a position reset.
  static inline int saveBlueScore = 0;
  static inline int saveRedScore = 0;
  static inline int saveLevelId = 0;
  /// The clock has run out: the result is due on screen.
  static inline bool showTimeModeWinner = false;
};

/// The blue fighter's points in a crazy or kick match.
class BlueKickScore : public Behaviour {
 public:
  static inline int score = 0;
};

/// The red fighter's points in a crazy or kick match.
class RedKickScore : public Behaviour {
 public:
  static inline int score = 0;
};

}  // namespace ka
