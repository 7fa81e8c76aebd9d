// What the seam costs per frame: behaviours, routines, physics and a whole testbed frame.

#include <benchmark/benchmark.h>

#include "core/game_state.h"
#include "app/scenes.h"
#include "platform/engine.h"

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

void BM_MatchFrame(benchmark::State& state) {
  // A two-player kick match with both fighters punching: the game's own heaviest frame.
  state::resetGameState();
  Engine engine;
  engine.log().setEcho(false);
  app::registerScenes(engine);
  app::LaunchOptions launch;
  launch.mode = "kick";
  launch.players = 2;
  app::applyLaunch(launch);
  engine.loadSceneNow("Boxing");
  int64_t frame = 0;
  for (auto _ : state) {
    // Press and release both punch controls every 40 frames, as a pair of players would.
    if (frame % 40 == 0) {
      engine.ui().queue({ControlAction::Press, "blue-punch"});
      engine.ui().queue({ControlAction::Press, "red-punch"});
    } else if (frame % 40 == 20) {
      engine.ui().queue({ControlAction::Release, "blue-punch"});
      engine.ui().queue({ControlAction::Release, "red-punch"});
    }
    engine.frame(1.0 / 60);
    engine.log().takeFrameLines();
    // A match lasts 30 s; start again before the result so every frame measured is play.
    if (++frame == 1500) {
      state.PauseTiming();
      app::applyLaunch(launch);
      engine.loadScene("Boxing");
      engine.frame(1.0 / 60);
      frame = 0;
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_MatchFrame);

}  // namespace

BENCHMARK_MAIN();
