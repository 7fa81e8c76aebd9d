#pragma once
// The match screen controller: sets the match scene up and owns the switches and choices that
// every scene reads.

#include "platform/behaviour.h"

namespace ka {

class HUDController : public Behaviour {
 public:
  /// Sets the match up before any other behaviour of the scene starts.
  static constexpr int kPriority = -1000;

  /// Sound effects play only while this is on. On at start, never saved.
  static inline bool enableSound = true;
  /// Music plays only while this is on.
  static inline bool enableMusic = true;
  /// Characters of the red and the blue fighter, 1 to 6.
  static inline int LeftCharacterId = 0;
  static inline int RightCharacterId = 0;
  /// One-player game: the computer drives the red fighter.
  static inline bool SetComputerAi = false;
  /// The arena of the current match, 1 to 5.
  static inline int levelId = 0;
  /// The pause menu is open and the game clock stopped.
  static inline bool paused = false;
  /// The reload request: the next start of the match scene resumes the same match (a position reset).
  static inline bool reloaded = false;
};

}  // namespace ka
