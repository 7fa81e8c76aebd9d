// The --input parser on any text, and the recording of what it accepted.
//
// A script is either refused with a message naming one of its lines, or every line that is not
// blank or a comment becomes one event, in frame order; the events written out as a recording
// (what --record writes, one formatted event a line) read back from the file as the same events.

#include <string>
#include <vector>

#include "app/script.h"
#include "fuzz/fuzz_kit.h"

namespace {

using ka::app::ScriptEvent;
using ka::app::ScriptResult;
using namespace ka::fuzz;

const char* const kName = "fuzz-input.txt";

std::vector<std::string_view> lines(std::string_view text) {
  std::vector<std::string_view> out;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    out.push_back(text.substr(pos, end - pos));
    pos = end + 1;
  }
  return out;
}

/// Lines that carry an event: not blank (spaces and tabs, and a CR at the end of a CRLF line)
/// and not a comment.
size_t eventLines(std::string_view text) {
  size_t n = 0;
  for (std::string_view line : lines(text)) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const size_t first = line.find_first_not_of(" \t");
    if (first != std::string_view::npos && line[first] != '#') ++n;
  }
  return n;
}

/// A refusal names the file, and the line at fault when there is one (a limit on the whole file
/// may name none).
void checkRefusal(const ScriptResult& r, std::string_view text) {
  require(r.events.empty(), "a refused script must give no events");
  const std::string prefix = std::string(kName) + ":";
  require(r.error.rfind(prefix, 0) == 0, "a refusal must name the file");
  const size_t digits = r.error.find_first_not_of("0123456789", prefix.size());
  if (digits == prefix.size() || digits == std::string::npos || r.error[digits] != ':') return;
  const std::string number = r.error.substr(prefix.size(), digits - prefix.size());
  require(number.size() <= 9, "a line number must be one the file can have");
  const size_t line = std::stoul(number);
  require(line >= 1 && line <= lines(text).size(), "the refusal must name a line the file has");
}

bool sameEvents(const std::vector<ScriptEvent>& a, const std::vector<ScriptEvent>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].frame != b[i].frame || a[i].event.action != b[i].event.action || a[i].event.control != b[i].event.control)
      return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Scratch dir("script");
  const std::string text(asText(data, size));
  const ScriptResult r = ka::app::parseScript(text, kName);
  // Read from a file, the same script gives the same events, up to the bound on its size.
  const auto input = dir / kName;
  writeFile(input, text);
  const ScriptResult read = ka::app::readScript(input.string());
  if (size > ka::app::kMaxScriptBytes)
    require(read.error.find("larger than") != std::string::npos && read.events.empty(),
            "a script past the bound is refused");
  else
    require(read.error.empty() == r.error.empty() && sameEvents(read.events, r.events),
            "a file reads as its text parses");
  if (!r.error.empty()) {
    checkRefusal(r, text);
    return 0;
  }
  require(r.events.size() == eventLines(text), "every event line must give exactly one event");
  for (size_t i = 0; i < r.events.size(); ++i) {
    require(r.events[i].frame >= 0, "frames count from 0");
    require(i == 0 || r.events[i - 1].frame <= r.events[i].frame, "events must come in frame order");
    require(!r.events[i].event.control.empty(), "an event must name a control");
  }

  std::string recording;
  for (const ScriptEvent& e : r.events) recording += ka::app::formatEvent(e.frame, e.event) + "\n";
  const auto path = dir / "record.txt";
  writeFile(path, recording);
  const ScriptResult replay = ka::app::readScript(path.string());
  require(replay.error.empty(), "a recording must read back as a script");
  require(sameEvents(replay.events, r.events), "a recording must read back as the same events");
  return 0;
}
