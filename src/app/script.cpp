#include "app/script.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <sstream>

#include "platform/files/quoted.h"
#include "platform/ui/ui.h"

namespace ka::app {

namespace {
bool validControlName(const std::string& s) {
  if (s.empty() || s.size() > 64) return false;
  return std::all_of(s.begin(), s.end(), [](unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.';
  });
}
}  // namespace

ScriptResult parseScript(const std::string& text, const std::string& fileName) {
  ScriptResult r;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (line.size() > kMaxScriptLine) {
      r.events.clear();
      r.error = fileName + ":" + std::to_string(number) + ": the line is longer than " +
                std::to_string(kMaxScriptLine) + " bytes";
      return r;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    std::istringstream words(line);
    std::string frame, action, control, extra;
    words >> frame >> action >> control;
    const bool tooMany = bool(words >> extra);
    auto bad = [&](const std::string& why) {
      r.events.clear();
      r.error =
          fileName + ":" + std::to_string(number) + ": " + why + " (expected 'FRAME press|release|click CONTROL')";
      return r;
    };
    int64_t f = -1;
    auto res = std::from_chars(frame.data(), frame.data() + frame.size(), f);
    if (res.ec != std::errc() || res.ptr != frame.data() + frame.size() || f < 0)
      return bad(ka::quoted(frame, 40) + " is not a frame number");
    ControlAction a;
    if (action == "press")
      a = ControlAction::Press;
    else if (action == "release")
      a = ControlAction::Release;
    else if (action == "click")
      a = ControlAction::Click;
    else
      return bad(ka::quoted(action, 40) + " is not press, release or click");
    if (!validControlName(control))
      return bad(control.empty() ? "no control named" : ka::quoted(control, 40) + " is not a control name");
    if (tooMany) return bad("unexpected " + ka::quoted(extra, 40) + " after the control");
    r.events.push_back({f, {a, control}, number});
  }
  std::stable_sort(r.events.begin(), r.events.end(),
                   [](const ScriptEvent& x, const ScriptEvent& y) { return x.frame < y.frame; });
  return r;
}

ScriptResult readScript(const std::string& path) {
  ScriptResult r;
  const std::string name = "input file " + quoted(path, 4096);
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    r.error = "cannot read " + name + " (" + std::strerror(errno) + ")";
    return r;
  }
  // A pipe or a FIFO is read as it comes (a script made on the fly), but never more than a
  // script can sensibly be: /dev/zero would otherwise fill the memory.
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    r.error = name + " is a folder, not a file";
    return r;
  }
  std::string text;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) r.error = "cannot read " + name + " (" + std::strerror(errno) + ")";
    if (n <= 0) break;
    text.append(buffer, size_t(n));
    if (text.size() > kMaxScriptBytes) {
      r.error = name + " is larger than " + std::to_string(kMaxScriptBytes >> 20) + " MiB: not an input script";
      break;
    }
  }
  ::close(fd);
  if (!r.error.empty()) return r;
  return parseScript(text, plainOrQuoted(path));
}

std::string formatEvent(int64_t frame, const ControlEvent& e) {
  return std::to_string(frame) + " " + actionName(e.action) + " " + e.control;
}

}  // namespace ka::app
