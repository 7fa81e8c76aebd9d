#pragma once
// Scripted input and recordings: one event a line, "FRAME press|release|click CONTROL".
// Blank lines and lines starting with '#' are skipped. Frames count from 0, as in the trace.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/ui.h"

namespace ka::app {

struct ScriptEvent {
  int64_t frame = 0;
  ControlEvent event;
  int line = 0;  // in the file it came from
};

struct ScriptResult {
  std::vector<ScriptEvent> events;  // in frame order, file order within a frame
  std::string error;                // "FILE:LINE: what is wrong", empty when good
};

ScriptResult parseScript(const std::string& text, const std::string& fileName);
/// The most an input script may hold, and the longest line in it.
inline constexpr size_t kMaxScriptBytes = 16u << 20;
inline constexpr size_t kMaxScriptLine = 1024;

ScriptResult readScript(const std::string& path);
std::string formatEvent(int64_t frame, const ControlEvent& e);

}  // namespace ka::app
