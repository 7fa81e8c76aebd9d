#pragma once
// The whole game state in one place: for the trace, and for tests that need a fresh process.

#include "platform/json.h"

namespace ka::content {

/// Puts every game state variable back to its value at process start. Tests only: the game never
/// resets its state as a whole.
void resetGameState();
/// Every game state variable by its "Class.field" name; a transform reference as its x position,
/// or null when absent.
void writeGameState(JsonWriter& json);

}  // namespace ka::content
