#include "app/script.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

namespace ka::app {

namespace {
bool validControlName(const std::string& s) {
  if (s.empty() || s.size() > 64) return false;
  return std::all_of(s.begin(), s.end(), [](unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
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
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    std::istringstream words(line);
    std::string frame, action, control, extra;
    words >> frame >> action >> control;
    const bool tooMany = bool(words >> extra);
    auto bad = [&](const std::string& why) {
      r.events.clear();
      r.error = fileName + ":" + std::to_string(number) + ": " + why + " (expected 'FRAME press|release|click CONTROL')";
      return r;
    };
    int64_t f = -1;
    auto res = std::from_chars(frame.data(), frame.data() + frame.size(), f);
    if (res.ec != std::errc() || res.ptr != frame.data() + frame.size() || f < 0)
      return bad("'" + frame + "' is not a frame number");
    ControlAction a;
    if (action == "press") a = ControlAction::Press;
    else if (action == "release") a = ControlAction::Release;
    else if (action == "click") a = ControlAction::Click;
    else return bad("'" + action + "' is not press, release or click");
    if (!validControlName(control)) return bad(control.empty() ? "no control named" : "'" + control + "' is not a control name");
    if (tooMany) return bad("unexpected '" + extra + "' after the control");
    r.events.push_back({f, {a, control}});
  }
  std::stable_sort(r.events.begin(), r.events.end(),
                   [](const ScriptEvent& x, const ScriptEvent& y) { return x.frame < y.frame; });
  return r;
}

ScriptResult readScript(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    ScriptResult r;
    r.error = "cannot read input file '" + path + "'";
    return r;
  }
  std::stringstream ss;
  ss << f.rdbuf();
  return parseScript(ss.str(), path);
}

std::string formatEvent(int64_t frame, const ControlEvent& e) {
  return std::to_string(frame) + " " + actionName(e.action) + " " + e.control;
}

}  // namespace ka::app
