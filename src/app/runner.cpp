#include "app/runner.h"

#include <iostream>
#include <memory>
#include <string>

#include "app/headless_run.h"
#include "app/run_outputs.h"
#include "app/scenes.h"
#include "app/session.h"
#include "app/stop_signals.h"
#include "app/windowed_run.h"
#include "core/game_state.h"
#include "core/saved_keys.h"
#include "platform/files/log.h"
#include "platform/files/store.h"
#include "platform/media/media.h"
#include "platform/ui/ui.h"
#include "platform/web/web_page.h"
#include "presentation/replay_save.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace ka::app {

namespace {

LaunchOptions launchOf(const Options& o) { return {o.mode, o.players, o.red, o.blue, o.bot, o.difficulty}; }

#ifdef __EMSCRIPTEN__
void browserFrame(void* arg) {
  auto* session = static_cast<Session*>(arg);
  const double start = emscripten_get_now();
  const bool more = session->frames->frame();
  // The page's own counter, for measuring: frames run and the milliseconds they took.
  // The first one also tells the page that the game is up, so its loading text can go.
  EM_ASM(
      {
        Module.frames += 1;
        Module.frameMs += $0;
        if (Module.frames == 1 && Module.firstFrame) Module.firstFrame();
      },
      emscripten_get_now() - start);
  if (more) return;
  emscripten_cancel_main_loop();
  session->finish();
}
#endif

/// The window comes first: without a display there is nothing else to do. False, said, when none
/// opens.
bool openWindow(Session& s) {
  if (s.opt.headless) return true;
  std::string error;
  Media* m = media(&error);
  if (m) s.window = m->openWindow({s.opt.width, s.opt.height, "Knockabout"}, &error);
  if (!s.window) Log::diag(error);
  return bool(s.window);
}

/// The engine of the run, with its scenes and the launch's choices, in its first scene.
Engine& startEngine(Session& s, const LaunchOptions& launch) {
  const Options& opt = s.opt;
  Outputs& out = s.prepared.out;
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
  engine.ui().setListener(
      [&engine, &out](const ControlEvent& e) { out.record.line(formatEvent(engine.clock().frame(), e)); });
  applyLaunch(launch);
  // The first match's guide waits for a reader: runs that play by themselves never see it.
  state::FirstMatchGuide::allowed = s.window && !opt.input && !opt.bot && !opt.frames;
  // The level chosen on the command line is kept as the menu keeps its choice.
  if (opt.difficulty) engine.store().set(keys::ComputerLevel, int(state::ComputerOpponent::level));
  engine.loadSceneNow(s.prepared.scene);
  s.hooks = std::make_unique<FrameHooks>(engine, std::move(s.prepared.script), s.opt, seed, out.trace);
  return engine;
}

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

  // A page has no writer thread: its saved store's writes go through the page, under its lock.
  if (page::inBrowser()) SavedStore::setWriteAsker(page::writeStoreSoon);
  const LaunchOptions launch = launchOf(opt);
  // Held for the page's lifetime in the browser; freed on return everywhere else.
  auto session = std::make_unique<Session>();
  Session& s = *session;
  s.opt = opt;
  s.costs.sampling = opt.stats;
  if (!prepare(opt, launch, s.prepared)) return 2;
  if (!openWindow(s)) return 1;
  Engine& engine = startEngine(s, launch);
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
