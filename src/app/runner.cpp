#include "app/runner.h"

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <iostream>
#include <thread>
#include <vector>

#include "app/script.h"
#include "app/bot.h"
#include "app/picture_files.h"
#include "app/trace.h"
#include "app/scenes.h"
#include "core/game_state.h"
#include "core/saved_keys.h"
#include "platform/audio_out.h"
#include "platform/browser.h"
#include "platform/media.h"
#include "platform/quoted.h"
#include "platform/silent_audio.h"
#include "platform/store.h"
#include "platform/web_page.h"
#include "presentation/replay_save.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace ka::app {

namespace {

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

LaunchOptions launchOf(const Options& o) {
  return {o.mode, o.players, o.red, o.blue, o.bot, o.difficulty};
}

/// Feeds scripted events to the engine in the frames they name.
class ScriptFeed {
 public:
  explicit ScriptFeed(std::vector<ScriptEvent> events) : events_(std::move(events)) {}
  void feed(Engine& e, int64_t frame) {
    while (next_ < events_.size() && events_[next_].frame <= frame) {
      if (events_[next_].frame == frame) e.ui().queue(events_[next_].event);
      ++next_;
    }
  }

 private:
  std::vector<ScriptEvent> events_;
  size_t next_ = 0;
};

/// What the command line names, read and opened before the game starts.
struct Prepared {
  std::string scene;
  std::vector<ScriptEvent> script;
  Outputs out;
};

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
  const Named outputs[] = {{"--trace", opt.trace}, {"--record", opt.record}, {"--screenshot", opt.screenshot},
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

/// Everything the command line names is checked before anything is opened or written. False
/// once something has been reported.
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

/// The sound: the device in a window (silence without one or headless), and the file
/// `soundFile` mixed from what that plays when the run writes one (`out` is then that backend).
/// A game controller's rumble, through the window that has the controllers.
class ControllerHaptics : public Haptics {
 public:
  explicit ControllerHaptics(GameWindow& window) : window_(window) {}
  void pulse(int milliseconds, float strength) override { window_.rumble(milliseconds, strength); }

 private:
  GameWindow& window_;
};

EngineServices makeServices(const Options& opt, GameWindow* window, std::unique_ptr<Mixdown> soundFile,
                            AudioOut*& out) {
  EngineServices services;
  if (window) {
    if (page::inBrowser())
      services.haptics = std::make_unique<page::PhoneHaptics>();
    else
      services.haptics = std::make_unique<ControllerHaptics>(*window);
    std::string error;
    services.audio = media(&error)->openAudio(&error);
    if (!services.audio) Log::diag(error + "; playing without sound");
    if (page::inBrowser())
      services.browser = std::make_unique<page::TabBrowser>();
    else
      services.browser = std::make_unique<XdgOpenBrowser>();
  }
  out = nullptr;
  if (soundFile) {
    if (!services.audio) services.audio = std::make_unique<SilentAudio>();
    auto recorded = std::make_unique<AudioOut>(std::move(services.audio), std::move(soundFile));
    out = recorded.get();
    services.audio = std::move(recorded);
  }
  // A browser tab has no pictures folder to keep a replay in.
  if (!page::inBrowser()) services.pictures = std::make_unique<MediaPictureFiles>();
  services.store =
      std::make_unique<SavedStore>(opt.saveDir ? std::filesystem::path(*opt.saveDir) : SavedStore::defaultFolder());
  services.seed = opt.seed ? *opt.seed : Random::seedFromClock();
  // A window's frames must not wait for the disk; a headless run waits, to stay repeatable.
  services.saveInBackground = window && !(page::inBrowser() && opt.frames);
  services.screenWidth = window ? window->drawableWidth() : opt.width;
  services.screenHeight = window ? window->drawableHeight() : opt.height;
  services.pixelRatio = opt.pixelRatio ? *opt.pixelRatio : window ? window->pixelRatio() : 1.0f;
  return services;
}

/// What runs around each frame besides the game: scripted and bot input before it, the trace
/// after it.
class FrameHooks {
 public:
  FrameHooks(Engine& engine, std::vector<ScriptEvent> script, const Options& opt, uint64_t seed, OutputFile& trace)
      : engine_(engine), feed_(std::move(script)), trace_(trace), keepLast_(page::inBrowser() && opt.frames) {
    if (opt.bot) {
      // Their own seeds, apart from the game's, so a bot never shifts the match's own draws.
      const BotStyle style{opt.botStyle == "patient", opt.reactionMs};
      if (*opt.bot != "red") bots_.emplace_back("blue-punch", seed ^ 0xb10e, style);
      if (*opt.bot != "blue") bots_.emplace_back("red-punch", seed ^ 0x4ed, style);
    }
  }
  void before() {
    feed_.feed(engine_, engine_.clock().frame() + 1);  // the frame about to run
    for (PunchBot& b : bots_) b.tick(engine_);
  }
  void after() {
    std::vector<std::string> lines = engine_.log().takeFrameLines();
    if (trace_.isOpen()) {
      last_ = traceLine(engine_, lines);
      trace_.line(last_);
    } else if (keepLast_) {
      last_ = traceLine(engine_, lines);
    }
  }
  /// The trace line of the last frame, kept when tracing, or in a counted run in the browser.
  const std::string& lastTraceLine() const { return last_; }

 private:
  Engine& engine_;
  ScriptFeed feed_;
  std::vector<PunchBot> bots_;
  OutputFile& trace_;
  bool keepLast_;
  std::string last_;
};

/// The signal that asked the run to end (SIGTERM, SIGINT, SIGHUP), or 0. The frame loops stop at
/// the next frame and the run ends as it would at its last one: the store is saved, the files the
/// run writes are finished.
volatile sig_atomic_t gStopSignal = 0;

void onStopSignal(int signo) { gStopSignal = signo; }

void catchStopSignals() {
  struct sigaction sa {};
  sa.sa_handler = onStopSignal;
  sa.sa_flags = SA_RESTART;  // the saves' reads and writes go on as if nothing came
  sigemptyset(&sa.sa_mask);
  for (int signo : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(signo, &sa, nullptr);
}

/// After a run stopped by a signal has saved: ends the process by that signal, as it was asked,
/// so that whoever sent it sees it.
void endBySignal(int signo) {
  struct sigaction sa {};
  sa.sa_handler = SIG_DFL;
  sigemptyset(&sa.sa_mask);
  ::sigaction(signo, &sa, nullptr);
  ::raise(signo);
}

/// Milliseconds since the process started.
const std::chrono::steady_clock::time_point kProcessStart = std::chrono::steady_clock::now();
double msSinceStart() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kProcessStart).count();
}

double cpuMs(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return double(t.tv_sec) * 1000 + double(t.tv_nsec) / 1e6;
}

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

/// The sample at a share of the way up the sorted samples (0: the least, 1: the most).
double quantile(std::vector<float> samples, double share) {
  if (samples.empty()) return 0;
  const size_t at = std::min(samples.size() - 1, size_t(share * double(samples.size() - 1) + 0.5));
  std::nth_element(samples.begin(), samples.begin() + long(at), samples.end());
  return samples[at];
}

/// The --stats line: one line on standard output, numbers a script can read.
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

void runHeadless(Engine& engine, const Options& opt, FrameHooks& hooks, RunCosts& costs) {
  const double step = 1.0 / opt.fps;
  const int64_t limit = opt.frames.value_or(kMaxHeadlessFrames);
  for (int64_t i = 0; i < limit; ++i) {
    costs.frameStarts();
    hooks.before();
    engine.frame(step);
    hooks.after();
    costs.frameEnds();
    ++costs.frames;
    if (engine.quitRequested() || gStopSignal) break;
    if (!opt.frames && engine.resultShown() &&
        engine.clock().realTime() >= engine.resultShownAt() + kAfterResultSeconds)
      break;
  }
}

/// One frame of a window at a time, so that a native loop and a browser's frame callback run
/// the very same frame.
class WindowedFrames {
 public:
  WindowedFrames(Engine& engine, GameWindow& window, Media& media, const Options& opt, FrameHooks& hooks,
                 RunCosts& costs)
      : engine_(engine), window_(window), media_(media), opt_(opt), hooks_(hooks), costs_(costs),
        step_(1.0 / opt.fps), last_(media.now()) {}

  /// Runs one frame; false once the run is over (the window closed, the frames counted, a quit).
  bool frame() {
    if (opt_.frames && costs_.frames >= *opt_.frames) return false;
    if (!window_.pump(engine_.ui()) || gStopSignal) return false;
    // Hidden or sent to the background, the game may never come back: what it holds is saved.
    if (window_.takeHidden()) engine_.saveNow();
    engine_.setScreenSize(window_.drawableWidth(), window_.drawableHeight());
    // The window may have moved to another display.
    if (!opt_.pixelRatio) engine_.setPixelRatio(window_.pixelRatio());
    const double now = media_.now();
    costs_.frameStarts();
    hooks_.before();
    // A counted run in the browser is a check: it steps by the fixed frame, as a headless run
    // does, so the same seed and input give the same match whatever the page's frame rate.
    const double dt = page::inBrowser() && opt_.frames ? step_ : now - last_;
    engine_.frame(dt, &window_.painter());
    last_ = now;
    hooks_.after();
    window_.present();
    costs_.frameEnds();
    if (!costs_.firstPresented) costs_.firstPresented = msSinceStart();
    ++costs_.frames;
    return !engine_.quitRequested();
  }
  double step() const { return step_; }

 private:
  Engine& engine_;
  GameWindow& window_;
  Media& media_;
  const Options& opt_;
  FrameHooks& hooks_;
  RunCosts& costs_;
  const double step_;
  double last_;
};

/// Native: frames paced by the clock, never more than the frame rate.
void runWindowed(WindowedFrames& frames) {
  using clock = std::chrono::steady_clock;
  const auto period = std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(frames.step()));
  auto deadline = clock::now();
  while (frames.frame()) {
    deadline += period;
    const auto t = clock::now();
    if (deadline > t) std::this_thread::sleep_until(deadline);
    else deadline = t;  // late: don't try to catch up with a burst of frames
  }
}

/// 0 when the picture is written; 1 without the module that draws it, as a window without it.
int saveScreenshot(Engine& engine, const std::string& path) {
  std::string error;
  Media* m = media(&error);
  if (!m) {
    Log::diag("screenshot failed: " + error);
    return 1;
  }
  bool drew = false;
  if (m->renderToPng(engine.screenWidth(), engine.screenHeight(), [&](Painter& p) { engine.render(p); }, path, &error,
                     &drew))
    return 0;
  Log::diag("screenshot failed: " + error);
  // Nothing to draw with (no font) is the machine's lack, as for a window; a drawn picture that
  // cannot be written is the file's.
  return drew ? kExitNotWritten : 1;
}

/// Everything a run holds, kept in one place that outlives run() in the browser, where frames
/// come from the page's callback after main() has returned.
struct Session {
  Options opt;
  Prepared prepared;
  std::unique_ptr<GameWindow> window;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<FrameHooks> hooks;
  std::unique_ptr<WindowedFrames> frames;
  AudioOut* sound = nullptr;  // the engine's backend, when the run writes its sound
  RunCosts costs;

  /// After the last frame: the sound file, the picture, the costs, and in the browser the last
  /// trace line.
  int finish() {
    bool written = finishSound();
    written = prepared.out.trace.close() && written;
    written = prepared.out.record.close() && written;
    const int picture = opt.screenshot ? saveScreenshot(*engine, *opt.screenshot) : 0;
    written = saveProgress() && written;
    if (opt.stats) printCosts(costs, window.get());
    if (page::inBrowser() && opt.frames) page::show("trace", hooks->lastTraceLine());
    if (picture) return picture;
    return written ? 0 : kExitNotWritten;
  }
  /// The last save, waited for: false, said, when the run's progress could not be put on disk.
  bool saveProgress() {
    SavedStore& store = engine->store();
    if (store.save() || !store.persistent()) return true;
    const std::string why = store.problem();
    Log::diag("the progress of this run is not saved" + (why.empty() ? std::string() : " (" + why + ")") + "; " +
              plainOrQuoted(store.file().string()) + " holds what was saved before");
    return false;
  }
  /// finish(), then, for a run stopped by a signal that ended well, the end that signal asked for.
  int end() {
    const int status = finish();
    if (gStopSignal && status == 0) {
      engine.reset();  // nothing is left to write
      endBySignal(gStopSignal);
    }
    return status;
  }
  bool finishSound() {
    std::string error;
    if (!sound || sound->finish(&error)) return true;
    Log::diag("cannot write the sound file " + quoted(*opt.audioOut, 4096) + ": " + error);
    return false;
  }
};

#ifdef __EMSCRIPTEN__
void browserFrame(void* arg) {
  auto* session = static_cast<Session*>(arg);
  const double start = emscripten_get_now();
  const bool more = session->frames->frame();
  // The page's own counter, for measuring: frames run and the milliseconds they took.
  // The first one also tells the page that the game is up, so its loading text can go.
  EM_ASM({
    Module.frames += 1;
    Module.frameMs += $0;
    if (Module.frames === 1 && Module.firstFrame) Module.firstFrame();
  }, emscripten_get_now() - start);
  if (more) return;
  emscripten_cancel_main_loop();
  session->finish();
}
#endif

}  // namespace

int run(const Options& opt) {
  if (opt.help) {
    std::cout << usage();
    return 0;
  }
  if (opt.version) {
    std::cout << "knockabout " << KA_VERSION << "\n";
    return 0;
  }

  const LaunchOptions launch = launchOf(opt);
  // Held for the page's lifetime in the browser; freed on return everywhere else.
  auto session = std::make_unique<Session>();
  Session& s = *session;
  s.opt = opt;
  s.costs.sampling = opt.stats;
  if (!prepare(opt, launch, s.prepared)) return 2;
  Outputs& out = s.prepared.out;

  // The window comes first: without a display there is nothing else to do.
  if (!opt.headless) {
    std::string error;
    Media* m = media(&error);
    if (m) s.window = m->openWindow({opt.width, opt.height, "Knockabout"}, &error);
    if (!s.window) {
      Log::diag(error);
      return 1;
    }
  }

  EngineServices services = makeServices(opt, s.window.get(), std::move(out.sound), s.sound);
  // What a run killed while it kept a replay left of it.
  if (services.pictures) removeUnfinishedReplays(services.pictures->folder());
  const uint64_t seed = services.seed;
  s.engine = std::make_unique<Engine>(std::move(services));
  Engine& engine = *s.engine;
  // At a low frame rate (a slow phone, --fps 2) each frame runs as parts of at most 1/30 s, so
  // that the fighters' once-a-frame righting keeps up with the physics.
  engine.setLongestFramePart(1.0 / 30);
  registerScenes(engine);
  engine.ui().setListener([&engine, &out](const ControlEvent& e) {
    out.record.line(formatEvent(engine.clock().frame(), e));
  });
  applyLaunch(launch);
  // The first match's guide waits for a reader: runs that play by themselves never see it.
  state::FirstMatchGuide::allowed = s.window && !opt.input && !opt.bot && !opt.frames;
  // The level chosen on the command line is kept as the menu keeps its choice.
  if (opt.difficulty) engine.store().set(keys::ComputerLevel, int(state::ComputerOpponent::level));
  engine.loadSceneNow(s.prepared.scene);

  s.hooks = std::make_unique<FrameHooks>(engine, std::move(s.prepared.script), s.opt, seed, out.trace);
  // After the window, whose library would take these signals for its own quit event.
  if (!page::inBrowser()) catchStopSignals();
  if (!s.window) {
    runHeadless(engine, s.opt, *s.hooks, s.costs);
    return s.end();
  }
  s.frames = std::make_unique<WindowedFrames>(engine, *s.window, *media(nullptr), s.opt, *s.hooks, s.costs);
#ifdef __EMSCRIPTEN__
  // The page calls each frame at its display's rate; main() returns and the runtime lives on.
  emscripten_set_main_loop_arg(browserFrame, session.release(), 0, 0);
  return 0;
#else
  runWindowed(*s.frames);
  return s.end();
#endif
}

}  // namespace ka::app
