#pragma once
// A run with no window: frames by a fixed step, as fast as they go, until the frames counted
// are done, a second after the first result is shown, or a stop signal.

#include "app/frame_hooks.h"
#include "app/options.h"
#include "app/run_outputs.h"
#include "platform/frame/engine.h"

namespace ka::app {

void runHeadless(Engine& engine, const Options& opt, FrameHooks& hooks, RunCosts& costs);

}  // namespace ka::app
