#pragma once
// A run in a window: one frame at a time, so that a native loop and a browser's frame callback
// run the very same frame.

#include "app/frame_hooks.h"
#include "app/options.h"
#include "app/run_outputs.h"
#include "platform/frame/engine.h"
#include "platform/media/media.h"

namespace ka::app {

/// One frame of a window at a time, so that a native loop and a browser's frame callback run
/// the very same frame.
class WindowedFrames {
 public:
  WindowedFrames(Engine& engine, GameWindow& window, Media& media, const Options& opt, FrameHooks& hooks,
                 RunCosts& costs)
      : engine_(engine),
        window_(window),
        media_(media),
        opt_(opt),
        hooks_(hooks),
        costs_(costs),
        step_(1.0 / opt.fps),
        last_(media.now()) {}

  /// Runs one frame; false once the run is over (the window closed, the frames counted, a stop
  /// signal).
  bool frame();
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
void runWindowed(WindowedFrames& frames);

}  // namespace ka::app
