// What the seam costs per frame: behaviours, routines, physics, a whole testbed frame, a match
// frame and how it grows with the fighters and the drawables, and the instant replay (keeping,
// drawing and saving it).

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/scenes.h"
#include "core/game_state.h"
#include "platform/engine/camera.h"
#include "platform/engine/replay.h"
#include "platform/engine/shape.h"
#include "platform/frame/engine.h"
#include "platform/physics/physics.h"
#include "platform/sdl/gif_file.h"
#include "platform/ui/ui.h"
#include "rigs/fighters.h"
#include "rigs/layers.h"

namespace {

using namespace ka;

class Idle : public Behaviour {
 public:
  void onFrame() override { benchmark::DoNotOptimize(this); }
};

void BM_EmptyFrameWith1000Behaviours(benchmark::State& state) {
  Engine engine;
  for (int i = 0; i < 1000; ++i) engine.create("idle-" + std::to_string(i)).add<Idle>();
  engine.frame(1.0 / 60);
  for (auto _ : state) engine.frame(1.0 / 60);
}
BENCHMARK(BM_EmptyFrameWith1000Behaviours);

class Waiter : public Behaviour {
 public:
  void onStart() override { startRoutine(Loop()); }

 private:
  Routine Loop() {
    for (;;) co_await nextFrame();
  }
};

void BM_Resume1000WaitingRoutines(benchmark::State& state) {
  Engine engine;
  for (int i = 0; i < 1000; ++i) engine.create("waiter").add<Waiter>();
  engine.frame(1.0 / 60);
  for (auto _ : state) {
    engine.clock().advance(1.0 / 60);
    engine.routines().runPass();
  }
}
BENCHMARK(BM_Resume1000WaitingRoutines);

void BM_TestbedPhysicsStep(benchmark::State& state) {
  Engine engine;
  app::registerScenes(engine);
  engine.loadSceneNow("Testbed");
  for (int i = 0; i < 30; ++i) engine.frame(1.0 / 60);
  for (auto _ : state) engine.physics().step(0.02f);
}
BENCHMARK(BM_TestbedPhysicsStep);

void BM_TestbedHeadlessFrame(benchmark::State& state) {
  Engine engine;
  engine.log().setEcho(false);
  app::registerScenes(engine);
  engine.loadSceneNow("Testbed");
  for (int i = 0; i < 30; ++i) engine.frame(1.0 / 60);
  // At 60 frames a second with 0.02 s steps, five frames in six take one physics step.
  for (auto _ : state) engine.frame(1.0 / 60);
}
BENCHMARK(BM_TestbedHeadlessFrame);

/// A two-player kick match, started in `engine` as the command line would; its launch options.
app::LaunchOptions startKickMatch(Engine& engine) {
  state::resetGameState();
  engine.log().setEcho(false);
  app::registerScenes(engine);
  app::LaunchOptions launch;
  launch.mode = "kick";
  launch.players = 2;
  app::applyLaunch(launch);
  engine.loadSceneNow("Boxing");
  return launch;
}

/// Match frames for the benchmark's iterations: both punch controls pressed and let go every 40
/// frames, as a pair of players would, and the match started again before its result (a match
/// lasts 30 s) so that every frame measured is play. `refill` puts back, after each new start, what
/// the benchmark adds to the world. Box2D's own clock inside these very frames (a restart's frame
/// included, a sliver) goes to the counter box2d_us: the share of the frame that is physics,
/// measured on the world the game runs rather than a copy.
void playMatchFrames(benchmark::State& state, Engine& engine, const app::LaunchOptions& launch,
                     const std::function<void()>& refill = {}) {
  int64_t frame = 0;
  const double solverBefore = engine.physics().solverMilliseconds();
  for (auto _ : state) {
    if (frame % 40 == 0 || frame % 40 == 20)
      for (const char* c : {"blue-punch", "red-punch"})
        engine.ui().queue({frame % 40 == 0 ? ControlAction::Press : ControlAction::Release, c});
    engine.frame(1.0 / 60);
    engine.log().takeFrameLines();
    if (++frame == 1500) {
      state.PauseTiming();
      app::applyLaunch(launch);
      engine.loadScene("Boxing");
      engine.frame(1.0 / 60);
      if (refill) refill();
      frame = 0;
      state.ResumeTiming();
    }
  }
  state.counters["box2d_us"] =
      benchmark::Counter((engine.physics().solverMilliseconds() - solverBefore) * 1000 / double(state.iterations()));
}

void BM_MatchFrame(benchmark::State& state) {
  // A two-player kick match with both fighters punching: the game's own heaviest frame.
  Engine engine;
  const app::LaunchOptions launch = startKickMatch(engine);
  playMatchFrames(state, engine, launch);
}
BENCHMARK(BM_MatchFrame);

/// Fighter pairs beyond the match's own, each pair on a floor of its own well away from the ring,
/// so that the world holds `fighters` fighters' worth of bodies, joints, shapes and behaviours.
void addFighterPairs(Engine& engine, int64_t fighters) {
  for (int64_t pair = 1; pair < fighters / 2; ++pair) {
    const float x = 150.0f * float(pair);
    GameObject& floor = engine.create("bench-floor");
    floor.setLayer(content::layers::kGround);
    floor.transform().setPosition(Vec2{x, -5});
    ColliderDef mat = ColliderDef::box({104, 10});
    mat.friction = 0.9f;
    floor.add<Collider>(mat);
    engine.spawn(content::fighterTemplate(content::Character::StreetBoxer, Side::Red), Vec2{x - 8, 0});
    engine.spawn(content::fighterTemplate(content::Character::Footballer, Side::Blue), Vec2{x + 8, 0});
  }
}

void BM_MatchFrameFighters(benchmark::State& state) {
  // A match frame as in BM_MatchFrame with 2, 4 or 8 fighters' worth in the world (a scene only
  // the benchmark builds): what the frame costs a fighter, beside what Box2D costs a fighter.
  Engine engine;
  const app::LaunchOptions launch = startKickMatch(engine);
  engine.frame(1.0 / 60);
  addFighterPairs(engine, state.range(0));
  playMatchFrames(state, engine, launch, [&] { addFighterPairs(engine, state.range(0)); });
  state.counters["fighters"] = benchmark::Counter(double(state.range(0)));
}
BENCHMARK(BM_MatchFrameFighters)->Arg(2)->Arg(4)->Arg(8);

void BM_MatchPhysicsOnly(benchmark::State& state) {
  // The match's world stepped by Box2D alone: what a match frame would cost with nothing of the
  // game's own layer around it (a 60 fps frame takes 5/6 of such a step on average).
  Engine engine;
  startKickMatch(engine);
  for (int i = 0; i < 60; ++i) engine.frame(1.0 / 60);
  int64_t step = 0;
  for (auto _ : state) {
    // The fighters punch as in BM_MatchFrame, so the world is as busy; those frames are not timed.
    if (step % 24 == 0) {
      state.PauseTiming();
      const bool down = step % 48 == 0;
      for (const char* c : {"blue-punch", "red-punch"})
        engine.ui().queue({down ? ControlAction::Press : ControlAction::Release, c});
      engine.frame(1.0 / 60);
      engine.log().takeFrameLines();
      state.ResumeTiming();
    }
    engine.physics().step(0.02f);
    ++step;
  }
}
BENCHMARK(BM_MatchPhysicsOnly);

class Spinner : public Behaviour {
 public:
  void onFrame() override { transform().setLocalRotation(transform().localRotation() + 1); }
};

/// Hears of leaving the view, as a hit effect's particles do, and does nothing about it.
class ViewListener : public Behaviour {
 public:
  void onLeaveView() override { benchmark::DoNotOptimize(this); }
};

/// `n` small shapes under a turning parent, every other one listening for leaving the view, seen
/// by a camera when `camera`.
void addDrawables(Engine& engine, int64_t n, bool camera) {
  engine.log().setEcho(false);
  if (camera) engine.create("camera").add<Camera>().setOrthographicSize(20);
  GameObject& root = engine.create("root");
  root.add<Spinner>();
  for (int64_t i = 0; i < n; ++i) {
    GameObject& o = engine.create("shape-" + std::to_string(i), &root);
    o.transform().setLocalPosition(Vec2{float(i % 40) - 20, float(i / 40) - 10});
    o.add<Shape>().add(ShapePart::circle({0, 0}, 0.4f, Color::hex(0xffffff)));
    if (camera && i % 2 == 0) o.add<ViewListener>();
  }
  engine.frame(1.0 / 60);
}

void BM_FrameWithDrawables(benchmark::State& state) {
  // How a headless frame's cost grows with the drawn objects, with no camera to see them: each a
  // small shape under a moving parent.
  Engine engine;
  addDrawables(engine, state.range(0), false);
  for (auto _ : state) engine.frame(1.0 / 60);
}
BENCHMARK(BM_FrameWithDrawables)->Arg(10)->Arg(100)->Arg(1000);

/// A painter that takes the triangles and draws nothing: the cost of making a picture, not of
/// filling its pixels.
class NullPainter : public Painter {
 public:
  void clear(Color) override {}
  void triangles(std::span<const Vertex> v) override { benchmark::DoNotOptimize(v.data()); }
  void text(std::string_view, Vec2, float, Color, TextAlign) override {}
  Vec2 measureText(std::string_view s, float h) override { return {float(s.size()) * h / 2, h}; }
};

void BM_DrawnFrameWithDrawables(benchmark::State& state) {
  // The same objects seen by a camera, half of them listening for leaving the view, and the frame
  // drawn (its picture made, not filled): the view check, the draw order and the shapes' triangles.
  Engine engine;
  addDrawables(engine, state.range(0), true);
  NullPainter painter;
  for (auto _ : state) engine.frame(1.0 / 60, &painter);
}
BENCHMARK(BM_DrawnFrameWithDrawables)->Arg(10)->Arg(100)->Arg(1000);

/// One frame of a match in which blue punches every 40 frames.
void punchingFrame(Engine& engine, int64_t f) {
  if (f % 40 == 0) engine.ui().queue({ControlAction::Press, "blue-punch"});
  if (f % 40 == 20) engine.ui().queue({ControlAction::Release, "blue-punch"});
  engine.frame(1.0 / 60);
  engine.log().takeFrameLines();
}

/// A kick match played for a while, the last six seconds kept.
void playKept(Engine& engine, DrawnFrames& ring, int frames) {
  startKickMatch(engine);
  for (int f = 0; f < frames; ++f) {
    punchingFrame(engine, f);
    ring.capture(engine);
  }
}

void BM_ReplayKeepFrame(benchmark::State& state) {
  // What keeping a match frame for the replay adds to it, and what six seconds of them hold.
  Engine engine;
  DrawnFrames ring(6.0);
  playKept(engine, ring, 400);
  // The same frame kept again and again into a full ring, the real clock a frame on each time, so
  // that each keep lets the oldest go as a match's does.
  DrawnFrames scratch(6.0);
  for (int i = 0; i < 400; ++i) {
    engine.clock().advanceRealOnly(1.0 / 60);
    scratch.capture(engine);
  }
  for (auto _ : state) {
    engine.clock().advanceRealOnly(1.0 / 60);
    scratch.capture(engine);
  }
  state.counters["ring_kib"] = benchmark::Counter(double(ring.bytes()) / 1024);
  state.counters["frames_kept"] = benchmark::Counter(double(ring.frames().size()));
  state.counters["pieces_a_frame"] = benchmark::Counter(double(ring.frames().back().pieces.size()));
}
BENCHMARK(BM_ReplayKeepFrame);

void BM_ReplayDrawFrame(benchmark::State& state) {
  // A replay frame: a kept frame drawn again, against BM_MatchDrawnFrame below.
  Engine engine;
  DrawnFrames ring(6.0);
  playKept(engine, ring, 400);
  NullPainter painter;
  size_t i = 0;
  for (auto _ : state) {
    drawFrame(painter, ring.frames()[i], 1280, 720);
    i = (i + 1) % ring.frames().size();
  }
}
BENCHMARK(BM_ReplayDrawFrame);

void BM_MatchDrawnFrame(benchmark::State& state) {
  // A match frame as a player sees it: the frame run, and its picture made (without the pixels).
  Engine engine;
  DrawnFrames ring(6.0);
  playKept(engine, ring, 400);
  NullPainter painter;
  int64_t f = 0;
  for (auto _ : state) {
    punchingFrame(engine, f++);
    engine.render(painter);
  }
}
BENCHMARK(BM_MatchDrawnFrame);

void BM_ReplaySaveShot(benchmark::State& state) {
  // One picture of a kept replay: a kept frame drawn at 640 x 360, its palette made and its
  // changes packed into the GIF. A save writes two a frame; what a shot adds to the file too.
  Engine engine;
  DrawnFrames ring(6.0);
  playKept(engine, ring, 400);
  char folder[] = "/tmp/knockabout-bench-XXXXXX";
  if (!mkdtemp(folder)) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::string path = std::string(folder) + "/clip.gif";
  std::string error;
  auto file = sdl::startGif(path, 640, 360, &error);
  if (!file) {
    state.SkipWithError(error.c_str());
    return;
  }
  size_t i = 0;
  int64_t shots = 0;
  for (auto _ : state) {
    const DrawnFrame& frame = ring.frames()[i];
    file->add([&](Painter& p) { drawFrame(p, frame, 640, 360); }, 5, &error);
    i = (i + 3) % ring.frames().size();  // twenty a second of sixty kept
    ++shots;
  }
  file->finish(&error);
  std::error_code ec;
  const auto bytes = std::filesystem::file_size(path, ec);
  state.counters["kib_a_shot"] = benchmark::Counter(ec ? 0.0 : double(bytes) / 1024 / double(shots));
  std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_ReplaySaveShot)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
