#include "platform/web/browser.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <system_error>
#include <utility>

#include "platform/files/log.h"

extern char** environ;

namespace ka {
namespace {

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = s[i];
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

/// The address as it can be shown on one line of a diagnostic.
std::string printable(std::string_view s) {
  std::string out;
  for (const char c : s) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b >= 0x7f) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", unsigned(b));
      out += hex;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

XdgOpenBrowser::XdgOpenBrowser(std::string program) : program_(std::move(program)) {}

XdgOpenBrowser::~XdgOpenBrowser() {
  // An opener still running outlives us; the system reaps it when the game exits.
  reap();
}

std::string XdgOpenBrowser::refusal(std::string_view url) {
  if (url.empty()) return "it is empty";
  if (url.front() == '-') return "it starts with '-'";
  for (const char c : url) {
    const auto b = static_cast<unsigned char>(c);
    if (b == ' ') return "it holds a space";
    if (b < 0x20 || b == 0x7f) return "it holds a control character";
    if (b > 0x7f) return "it holds non-ASCII bytes (percent-encode them)";
  }
  size_t scheme = 0;
  if (startsWithNoCase(url, "http://"))
    scheme = 7;
  else if (startsWithNoCase(url, "https://"))
    scheme = 8;
  else
    return "only http:// and https:// addresses are opened";
  if (url.size() == scheme || url[scheme] == '/') return "it has no host";
  return {};
}

bool XdgOpenBrowser::open(const std::string& url) {
  reap();
  if (const std::string why = refusal(url); !why.empty()) {
    Log::diag("not opening the web address \"" + printable(url) + "\": " + why);
    return false;
  }
#ifdef __EMSCRIPTEN__
  return false;  // a page starts no programs; the browser build opens tabs (web_page.h)
#else
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attr;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attr);
  // Standard output carries the game's log lines, which tools read: whatever the opener prints
  // goes to standard error instead, and it reads nothing from us.
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
  // Its own process group, so a Ctrl-C meant for the game does not close the page, and no signal
  // mask or ignored SIGPIPE inherited from the game's threads.
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setpgroup(&attr, 0);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);

  std::string program = program_, address = url;
  char* argv[] = {program.data(), address.data(), nullptr};
  pid_t pid = 0;
  const int err = posix_spawnp(&pid, program_.c_str(), &actions, &attr, argv, environ);
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  if (err != 0) {
    Log::diag("cannot start " + program_ + " to open " + url + ": " +
              std::error_code(err, std::generic_category()).message());
    return false;
  }
  children_.push_back(pid);
  return true;
#endif
}

void XdgOpenBrowser::reap() {
  std::erase_if(children_, [](pid_t pid) {
    int status = 0;
    pid_t r;
    do r = ::waitpid(pid, &status, WNOHANG);
    while (r < 0 && errno == EINTR);
    // ECHILD: already collected elsewhere (or SIGCHLD is ignored and the system did it).
    return r == pid || (r < 0 && errno == ECHILD);
  });
}

}  // namespace ka
