#pragma once
// Everything a run holds, from its window and engine to the files it writes, and what it does
// after its last frame.

#include <memory>

#include "app/frame_hooks.h"
#include "app/options.h"
#include "app/run_outputs.h"
#include "app/windowed_run.h"
#include "platform/audio/audio_out.h"
#include "platform/frame/engine.h"
#include "platform/media/media.h"

namespace ka::app {

/// The engine's services for a run: the sound (the device in a window, silence without one or
/// headless; `soundFile` mixed from what that plays when the run writes one, `out` then that
/// backend), the store, the browser, haptics, the pictures folder, the seed and the screen.
EngineServices makeServices(const Options& opt, GameWindow* window, std::unique_ptr<Mixdown> soundFile, AudioOut*& out);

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
  int finish();
  /// The last save, waited for: false, said, when the run's progress could not be put on disk.
  bool saveProgress();
  /// finish(), then, for a run stopped by a signal that ended well, the end that signal asked for.
  int end();
  bool finishSound();
};

}  // namespace ka::app
