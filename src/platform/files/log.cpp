#include "platform/files/log.h"

#include <cstdio>
#include <utility>

namespace ka {

void Log::line(std::string_view text) {
  if (echo_) {
    std::string out(text);
    out += '\n';
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fflush(stdout);
  }
  frameLines_.emplace_back(text);
}

std::vector<std::string> Log::takeFrameLines() { return std::exchange(frameLines_, {}); }

void Log::diag(std::string_view text) {
  // One buffer, one write, so a diagnostic never ends up split around another line.
  std::string out = "knockabout: ";
  out += text;
  out += '\n';
  std::fwrite(out.data(), 1, out.size(), stderr);
  std::fflush(stderr);
}

}  // namespace ka
