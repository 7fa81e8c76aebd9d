#pragma once
// The trace: one JSON object per frame, written after the frame's end.

#include <string>
#include <vector>

#include "platform/frame/engine.h"

namespace ka::app {

/// The frame's trace line (without the newline). `log` is the game's log lines of the frame.
std::string traceLine(Engine& engine, const std::vector<std::string>& log);

}  // namespace ka::app
