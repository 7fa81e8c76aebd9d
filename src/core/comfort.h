#pragma once
// Settings that suit a player's hands and eyes: a short vibration on a scoring hit and a win, and
// a calmer picture (no jolt and no flash on a hit). Both are kept in the saved store; with no
// choice kept, the calm picture follows what the browser says the player prefers.

#include "platform/files/store.h"

namespace ka::state {

struct Comfort {
  static inline bool haptics = true;
  static inline bool reducedMotion = false;
};

/// Reads both from the store (the defaults where it has none).
void loadComfort(const SavedStore& store);
/// Sets one and keeps it in the store.
void setHaptics(SavedStore& store, bool on);
void setReducedMotion(SavedStore& store, bool on);

}  // namespace ka::state
