#pragma once
// What a run writes besides the game: the trace, the recording and the sound file, opened and
// checked before the game starts, and the costs that --stats reports at its end.

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/options.h"
#include "app/scenes.h"
#include "app/script.h"
#include "platform/audio/mixdown.h"
#include "platform/files/log.h"
#include "platform/files/quoted.h"
#include "platform/media/media.h"

namespace ka::app {

/// A file the run writes line by line: the trace or the recording. A failed write (a full disk,
/// /dev/full) is said once, when it happens, and the run ends with its own status.
class OutputFile {
 public:
  OutputFile(const char* what) : what_(what) {}
  bool open(const std::string& path) {
    path_ = path;
    f_.open(path, std::ios::binary | std::ios::trunc);
    if (!f_) Log::diag(std::string("cannot write the ") + what_ + " file " + quoted(path, 4096));
    return bool(f_);
  }
  bool isOpen() const { return f_.is_open(); }
  void line(std::string_view text) {
    if (failed_ || !f_.is_open()) return;
    f_ << text << '\n';
    check();
  }
  /// Writes out what is still buffered; false when anything written was lost.
  bool close() {
    if (f_.is_open() && !failed_) {
      f_.flush();
      check();
      f_.close();
      if (f_.fail() && !failed_) fail(errno);
    }
    return !failed_;
  }

 private:
  void check() {
    if (!f_) fail(errno);
  }
  void fail(int err) {
    failed_ = true;
    Log::diag(std::string("cannot write the ") + what_ + " file " + quoted(path_, 4096) + " (" +
              (err ? std::strerror(err) : "write failed") + "); it is cut short");
  }
  const char* what_;
  std::string path_;
  std::ofstream f_;
  bool failed_ = false;
};

/// What a run writes besides the game: the trace, the recording and the sound.
struct Outputs {
  OutputFile trace{"trace"}, record{"recording"};
  std::unique_ptr<Mixdown> sound;
};

/// What the command line names, read and opened before the game starts.
struct Prepared {
  std::string scene;
  std::vector<ScriptEvent> script;
  Outputs out;
};

/// Everything the command line names is checked before anything is opened or written. False
/// once something has been reported.
bool prepare(const Options& opt, const LaunchOptions& launch, Prepared& p);

/// Milliseconds since the process started.
double msSinceStart();
/// Milliseconds of processor time on this clock (CLOCK_PROCESS_CPUTIME_ID, CLOCK_THREAD_CPUTIME_ID).
double cpuMs(clockid_t clock);

/// What a run cost, for --stats.
struct RunCosts {
  int64_t frames = 0;
  double firstPresented = 0;  // ms after the start; windowed runs only
  /// Each frame's main-thread processor time in ms, kept only for a run that reports its costs: a
  /// median and its spread say more of a frame than an average that one slow frame can move.
  bool sampling = false;
  std::vector<float> frameMs;
  double startedMs = 0;
  void frameStarts() {
    if (sampling) startedMs = cpuMs(CLOCK_THREAD_CPUTIME_ID);
  }
  void frameEnds() {
    if (sampling) frameMs.push_back(float(cpuMs(CLOCK_THREAD_CPUTIME_ID) - startedMs));
  }
};

/// The --stats line: one line on standard output, numbers a script can read.
void printCosts(const RunCosts& costs, const GameWindow* window);

}  // namespace ka::app
