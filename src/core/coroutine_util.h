#pragma once
// The real-time wait: keeps running in slow motion, never ends while the game is paused.

#include "platform/engine/routine.h"

namespace ka {

class CoroutineUtil {
 public:
  /// A routine to start and wait on: `co_await startRoutine(CoroutineUtil::WaitForRealSeconds(3))`.
  /// It ends in the first frame at which `time` real seconds have passed since its start, except
  /// while the time scale is 0: then its end keeps moving away, and it ends one frame after the
  /// time scale is back at 1. A length of 0 or less ends it at once.
  static Routine WaitForRealSeconds(float time);
};

}  // namespace ka
