#include "app/settings.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <sstream>

#include "platform/files/log.h"
#include "platform/files/quoted.h"
#include "platform/files/small_file.h"

namespace ka::app {

namespace {

/// settings.txt holds two short lines; anything this large is not one.
constexpr size_t kMaxSettingsBytes = 64 << 10;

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
/// The text of settings.txt, when there is a sensible one to read. Opened without blocking, so
/// a FIFO in its place cannot hang the start; anything but a small regular file is said and
/// ignored.
std::optional<std::string> settingsText(const std::filesystem::path& path) {
  SmallFile f = readSmallFile(path, kMaxSettingsBytes);
  switch (f.status) {
    case SmallFile::Read: return std::move(f.text);
    case SmallFile::Missing: break;
    case SmallFile::NotAFile:
      Log::diag(path.string() + " is " + fileKind(f.mode) + ", not a file; it is ignored");
      break;
    case SmallFile::TooLarge:
      Log::diag(path.string() + " is larger than " + std::to_string(kMaxSettingsBytes >> 10) + " KiB; it is ignored");
      break;
    case SmallFile::Failed:
      Log::diag("cannot read " + path.string() + " (" + std::strerror(f.error) + "); it is ignored");
      break;
  }
  return std::nullopt;
}

}  // namespace

Settings loadSettings(const std::filesystem::path& folder) {
  Settings s;
  if (folder.empty()) return s;
  const auto text = settingsText(folder / "settings.txt");
  if (!text) return s;
  std::istringstream in(*text);
  for (std::string line; std::getline(in, line);) {
    line = trim(line);
    if (line.empty() || line[0] == '#') continue;
    const auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = trim(line.substr(0, eq)), value = trim(line.substr(eq + 1));
    if (key == "store.host") {
      if (onlyOf(value, ".-") && value.front() != '-' && value.front() != '.')
        s.store.host = value;
      else
        Log::diag("settings.txt: store.host " + ka::quoted(value) + " is not a host name; keeping " + s.store.host);
    } else if (key == "store.app") {
      if (onlyOf(value, "._"))
        s.store.app = value;
      else
        Log::diag("settings.txt: store.app " + ka::quoted(value) + " is not an app id; keeping " + s.store.app);
    }
  }
  return s;
}

}  // namespace ka::app
