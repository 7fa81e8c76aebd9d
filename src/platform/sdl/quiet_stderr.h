#pragma once
// Silences standard error for a scope. The system libraries SDL loads while it probes for a display
// or an audio device (ALSA, Wayland) write their own complaints straight to standard error; the
// player should see the game's one line about it instead.

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace ka::sdl {

class QuietStderr {
 public:
  QuietStderr() {
    std::fflush(stderr);
    saved_ = dup(2);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) dup2(null, 2);
    if (null >= 0) close(null);
  }
  ~QuietStderr() {
    std::fflush(stderr);
    if (saved_ < 0) return;
    dup2(saved_, 2);
    close(saved_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace ka::sdl
