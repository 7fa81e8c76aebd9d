#pragma once
// The game's own log lines, and the seam's diagnostics.

#include <string>
#include <string_view>
#include <vector>

namespace ka {

/// The game's log. Each line goes to standard output exactly as given and is also kept until the
/// frame loop takes it for the trace. Diagnostics about the seam itself go to standard error.
class Log {
 public:
  /// Writes `text` and a newline to standard output, flushed at once so tools that read the game
  /// line by line see it in its frame, and keeps it for takeFrameLines().
  void line(std::string_view text);
  /// The lines written since the previous call, oldest first; the list starts empty again.
  std::vector<std::string> takeFrameLines();
  /// Whether line() also writes to standard output (on by default). Lines are kept either way.
  void setEcho(bool echo) { echo_ = echo; }
  bool echo() const { return echo_; }

  /// Writes "knockabout: " + text + a newline to standard error, in one write.
  static void diag(std::string_view text);

 private:
  std::vector<std::string> frameLines_;
  bool echo_ = true;
};

}  // namespace ka
