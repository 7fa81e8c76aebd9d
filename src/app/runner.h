#pragma once
// Runs the game: the windowed front end, or headless with a fixed frame step.

#include "app/options.h"

namespace ka::app {

/// The run went well, but the file of --audio-out could not be written whole.
constexpr int kSoundNotWritten = 3;

/// Exit status: 0 done, 1 no display or no font, 2 a bad option or file, kSoundNotWritten.
int run(const Options& options);

}  // namespace ka::app
