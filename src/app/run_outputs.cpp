#include "app/run_outputs.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>

#include "platform/files/log.h"
#include "platform/files/quoted.h"

namespace ka::app {

namespace {

/// Whether two names are one file: the same path once made absolute, or the same file reached
/// by another (a link).
bool sameFile(const std::string& a, const std::string& b) {
  std::error_code ec;
  const auto ca = std::filesystem::weakly_canonical(std::filesystem::absolute(a, ec), ec);
  const auto cb = std::filesystem::weakly_canonical(std::filesystem::absolute(b, ec), ec);
  if (!ca.empty() && ca == cb) return true;
  return std::filesystem::equivalent(a, b, ec) && !ec;
}

/// What is wrong with the files the run is to write, found before any is opened: one that is a
/// folder or cannot be made where it is named, two outputs (or an output and the input script)
/// that are one file, which would garble both. Empty when all is well.
std::string checkOutputs(const Options& opt) {
  struct Named {
    const char* option;
    const std::optional<std::string>& path;
  };
  const Named outputs[] = {{"--trace", opt.trace},
                           {"--record", opt.record},
                           {"--screenshot", opt.screenshot},
                           {"--audio-out", opt.audioOut}};
  for (size_t i = 0; i < std::size(outputs); ++i) {
    const Named& o = outputs[i];
    if (!o.path) continue;
    std::error_code ec;
    const std::filesystem::path path(*o.path);
    const auto st = std::filesystem::status(path, ec);
    if (std::filesystem::is_directory(st))
      return std::string(o.option) + ": " + quoted(*o.path, 4096) + " is a folder, not a file";
    const bool exists = std::filesystem::exists(st);
    const std::filesystem::path parent = path.parent_path().empty() ? "." : path.parent_path();
    if (::access(exists ? path.c_str() : parent.c_str(), W_OK) != 0)
      return std::string(o.option) + ": cannot write " + quoted(*o.path, 4096) + " (" + std::strerror(errno) + ")";
    // A device or a pipe (/dev/null, a shell's >(...)) takes any number of writers.
    if (exists && !std::filesystem::is_regular_file(st)) continue;
    if (opt.input && sameFile(*o.path, *opt.input))
      return std::string(o.option) + " names the --input file " + quoted(*o.path, 4096) + ", which it would write over";
    for (size_t k = 0; k < i; ++k)
      if (outputs[k].path && sameFile(*outputs[k].path, *o.path))
        return std::string(outputs[k].option) + " and " + o.option + " name the same file " + quoted(*o.path, 4096);
  }
  return {};
}

}  // namespace

bool prepare(const Options& opt, const LaunchOptions& launch, Prepared& p) {
  p.scene = opt.scene.value_or(firstScene(launch));
  if (!hasScene(p.scene)) {
    std::string names;
    for (const std::string& s : sceneNames()) names += (names.empty() ? "" : ", ") + s;
    Log::diag("no scene named " + quoted(p.scene, 60) + " (scenes: " + names + ")");
    return false;
  }
  if (opt.input) {
    ScriptResult r = readScript(*opt.input);
    if (!r.error.empty()) {
      Log::diag(r.error);
      return false;
    }
    p.script = std::move(r.events);
    if (!p.script.empty()) {
      // A name no scene has is a typing slip that would otherwise play the run without it.
      const auto names = controlNames();
      for (const ScriptEvent& e : p.script)
        if (!names.count(e.event.control)) {
          Log::diag(plainOrQuoted(*opt.input) + ":" + std::to_string(e.line) + ": no scene has a control named " +
                    quoted(e.event.control, 40));
          return false;
        }
    }
  }
  if (const std::string wrong = checkOutputs(opt); !wrong.empty()) {
    Log::diag(wrong);
    return false;
  }
  if (opt.trace && !p.out.trace.open(*opt.trace)) return false;
  if (opt.record && !p.out.record.open(*opt.record)) return false;
  if (opt.audioOut) {
    std::string error;
    p.out.sound = Mixdown::open(*opt.audioOut, &error);
    if (!p.out.sound) {
      Log::diag("cannot write the sound file " + quoted(*opt.audioOut, 4096) + ": " + error);
      return false;
    }
  }
  return true;
}

namespace {
const std::chrono::steady_clock::time_point kProcessStart = std::chrono::steady_clock::now();
}  // namespace

double msSinceStart() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kProcessStart).count();
}

double cpuMs(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return double(t.tv_sec) * 1000 + double(t.tv_nsec) / 1e6;
}

namespace {
/// The sample at a share of the way up the sorted samples (0: the least, 1: the most).
double quantile(std::vector<float> samples, double share) {
  if (samples.empty()) return 0;
  const size_t at = std::min(samples.size() - 1, size_t(share * double(samples.size() - 1) + 0.5));
  std::nth_element(samples.begin(), samples.begin() + long(at), samples.end());
  return samples[at];
}
}  // namespace

void printCosts(const RunCosts& costs, const GameWindow* window) {
  rusage self{};
  getrusage(RUSAGE_SELF, &self);
  std::printf(
      "stats: frames=%lld cpuMs=%.1f mainCpuMs=%.1f peakRssKiB=%ld triangles=%llu drawCalls=%llu "
      "firstPresentedMs=%.1f frameMainCpuMedianMs=%.3f frameMainCpuP10Ms=%.3f frameMainCpuP90Ms=%.3f\n",
      static_cast<long long>(costs.frames), cpuMs(CLOCK_PROCESS_CPUTIME_ID), cpuMs(CLOCK_THREAD_CPUTIME_ID),
      self.ru_maxrss, static_cast<unsigned long long>(window ? window->trianglesDrawn() : 0),
      static_cast<unsigned long long>(window ? window->drawCalls() : 0), costs.firstPresented,
      quantile(costs.frameMs, 0.5), quantile(costs.frameMs, 0.1), quantile(costs.frameMs, 0.9));
}

}  // namespace ka::app
