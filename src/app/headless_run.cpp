#include "app/headless_run.h"

#include "app/stop_signals.h"

namespace ka::app {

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
    if (gStopSignal) break;
    if (!opt.frames && engine.resultShown() &&
        engine.clock().realTime() >= engine.resultShownAt() + kAfterResultSeconds)
      break;
  }
}

}  // namespace ka::app
