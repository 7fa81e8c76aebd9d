#include "app/settings.h"

#include <algorithm>
#include <fstream>

#include "platform/log.h"

namespace ka::app {

namespace {
std::string trim(const std::string& s) {
  const auto a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return {};
  const auto b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}
bool onlyOf(const std::string& s, const char* extra) {
  return !s.empty() && s.size() <= 200 && std::all_of(s.begin(), s.end(), [&](unsigned char c) {
           return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  std::string_view(extra).find(char(c)) != std::string_view::npos;
         });
}
}  // namespace

Settings loadSettings(const std::filesystem::path& folder) {
  Settings s;
  if (folder.empty()) return s;
  std::ifstream in(folder / "settings.txt");
  for (std::string line; std::getline(in, line);) {
    line = trim(line);
    if (line.empty() || line[0] == '#') continue;
    const auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = trim(line.substr(0, eq)), value = trim(line.substr(eq + 1));
    if (key == "store.host") {
      if (onlyOf(value, ".-") && value.front() != '-' && value.front() != '.') s.store.host = value;
      else Log::diag("settings.txt: store.host '" + value + "' is not a host name; keeping " + s.store.host);
    } else if (key == "store.app") {
      if (onlyOf(value, "._")) s.store.app = value;
      else Log::diag("settings.txt: store.app '" + value + "' is not an app id; keeping " + s.store.app);
    }
  }
  return s;
}

}  // namespace ka::app
