/*
 * Finds the player's pictures folder and shortens home paths for display. The folder look-up reads
 * the environment through the reader it is given, parses the user-dirs file line by line, and
 * falls back to the home's Pictures folder when that file yields no usable value. The overloads
 * without a reader pass in the process's own environment. Nothing here checks that a returned
 * folder exists.
 */
#include "platform/user_folders.h"

#include <cstdlib>
#include <fstream>
#include <string_view>

namespace ka {
namespace {

std::string envOr(const EnvironmentReader& env, const char* name) {
  const char* v = env(name);
  return v ? std::string(v) : std::string();
}

/// The value of `key` in a user-dirs file: `KEY="$HOME/rest"` or `KEY="/absolute"`, the last
/// such line winning as it does for the desktop's own reader. Empty when none is usable.
std::string userDir(std::istream& in, std::string_view key, const std::string& home) {
  std::string found, line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line[i] == '#') continue;
    std::string_view rest(line);
    rest.remove_prefix(i);
    // Only a prefix match: a longer key such as XDG_PICTURES_DIR_OLD gets past here and is dropped
    // by the '=' test below.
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
    // Starts after the opening quote and stops at the closing one, so anything behind it, such as
    // a comment, is ignored.
    for (size_t k = 1; k < rest.size() && !closed; ++k) {
      if (rest[k] == '\\' && k + 1 < rest.size())
        value += rest[++k];
      else if (rest[k] == '"')
        closed = true;
      else
        value += rest[k];
    }
    if (!closed) continue;
    // With home /home/al, "$HOME/Pics" becomes /home/al/Pics. "$HOMER/x" fails the test of
    // character 5 and is then passed over as not absolute.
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

}  // namespace

std::filesystem::path userPicturesFolder(const EnvironmentReader& env) {
  const std::string home = envOr(env, "HOME");
  std::string config = envOr(env, "XDG_CONFIG_HOME");
  // A relative XDG_CONFIG_HOME counts as unset. An absolute one is used even without a home, since
  // the file may name an absolute folder.
  if (config.empty() || config.front() != '/') config = home.empty() ? std::string() : home + "/.config";
  if (!config.empty()) {
    std::ifstream in(config + "/user-dirs.dirs");
    if (in) {
      const std::string named = userDir(in, "XDG_PICTURES_DIR", home);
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
  // A home of "/" or a relative one would match unrelated text, so nothing is shortened.
  if (home.size() < 2 || home.front() != '/') return text;
  std::string out;
  size_t from = 0;
  for (size_t at; (at = text.find(home, from)) != std::string::npos;) {
    const size_t end = at + home.size();
    // The whole of a path's first folders: not /home/al inside /home/alice, not mid-word.
    const bool starts = at == 0 || text[at - 1] == ' ' || text[at - 1] == '\'' || text[at - 1] == '"';
    const bool whole = end == text.size() || text[end] == '/' || text[end] == ' ' || text[end] == ':';
    out += text.substr(from, at - from);
    // With home /home/al, "/home/al/x" gives "~/x", while "/home/alice" is copied unchanged
    // because 'i' follows the match.
    out += starts && whole ? "~" : home;
    from = end;
  }
  return out + text.substr(from);
}

}  // namespace ka
