#pragma once
// Runs the game: the windowed front end, or headless with a fixed frame step.

#include "app/options.h"

namespace ka::app {

/// A file the run was asked to write (the trace, the recording, the picture, the sound) could
/// not be written whole; the run itself went to its end.
inline constexpr int kExitNotWritten = 3;

/// Exit status: 0 done, 1 no display or no font, 2 a bad option or file, kExitNotWritten.
int run(const Options& options);

}  // namespace ka::app
