#include "platform/files/user_folders.h"

#include <cstdlib>
#include <string_view>

#include "platform/files/small_file.h"

namespace ka {
namespace {

std::string envOr(const EnvironmentReader& env, const char* name) {
  const char* v = env(name);
  return v ? std::string(v) : std::string();
}

}  // namespace

std::string userDirIn(std::string_view text, std::string_view key, const std::string& home) {
  std::string found;
  while (!text.empty()) {
    const size_t eol = text.find('\n');
    std::string_view line = text.substr(0, eol);
    text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const size_t i = line.find_first_not_of(" \t");
    if (i == std::string_view::npos || line[i] == '#') continue;
    std::string_view rest = line.substr(i);
    if (rest.substr(0, key.size()) != key) continue;
    rest.remove_prefix(key.size());
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
    if (rest.empty() || rest.front() != '=') continue;
    rest.remove_prefix(1);
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
    if (rest.size() < 2 || rest.front() != '"') continue;
    // Backslash escapes a character, as in the shell's double quotes the file is written for.
    std::string value;
    bool closed = false;
    for (size_t k = 1; k < rest.size() && !closed; ++k) {
      if (rest[k] == '\\' && k + 1 < rest.size())
        value += rest[++k];
      else if (rest[k] == '"')
        closed = true;
      else
        value += rest[k];
    }
    // A NUL would cut the path short where the system reads it: no folder of anyone's.
    if (!closed || value.find('\0') != std::string::npos) continue;
    if (value.rfind("$HOME", 0) == 0 && (value.size() == 5 || value[5] == '/')) {
      if (home.empty()) continue;
      value = home + value.substr(5);
    } else if (value.empty() || value.front() != '/') {
      continue;
    }
    found = value;
  }
  return found;
}

std::filesystem::path userPicturesFolder(const EnvironmentReader& env) {
  // A relative HOME would put pictures wherever the game happened to be started: no home.
  std::string home = envOr(env, "HOME");
  if (home.empty() || home.front() != '/') home.clear();
  std::string config = envOr(env, "XDG_CONFIG_HOME");
  if (config.empty() || config.front() != '/') config = home.empty() ? std::string() : home + "/.config";
  if (!config.empty()) {
    // Read by the store's rules: a FIFO, a device or a huge file in its place is passed over
    // unread, as if there were none.
    const SmallFile f = readSmallFile(config + "/user-dirs.dirs", kMaxUserDirsBytes);
    if (f.status == SmallFile::Read) {
      const std::string named = userDirIn(f.text, "XDG_PICTURES_DIR", home);
      if (!named.empty()) return std::filesystem::path(named).lexically_normal();
    }
  }
  if (home.empty()) return {};
  return std::filesystem::path(home) / "Pictures";
}

namespace {
const char* processEnvironment(const char* name) { return std::getenv(name); }
}  // namespace

std::filesystem::path userPicturesFolder() { return userPicturesFolder(processEnvironment); }

std::string homeShortened(const std::string& text) { return homeShortened(text, processEnvironment); }

std::string homeShortened(const std::string& text, const EnvironmentReader& env) {
  std::string home = envOr(env, "HOME");
  while (home.size() > 1 && home.back() == '/') home.pop_back();
  if (home.size() < 2 || home.front() != '/') return text;
  std::string out;
  size_t from = 0;
  for (size_t at; (at = text.find(home, from)) != std::string::npos;) {
    const size_t end = at + home.size();
    // The whole of a path's first folders: not /home/al inside /home/alice, not mid-word.
    const bool starts = at == 0 || text[at - 1] == ' ' || text[at - 1] == '\'' || text[at - 1] == '"';
    const bool whole = end == text.size() || text[end] == '/' || text[end] == ' ' || text[end] == ':';
    out += text.substr(from, at - from);
    out += starts && whole ? "~" : home;
    from = end;
  }
  return out + text.substr(from);
}

}  // namespace ka
