#pragma once
// Runs the game: the windowed front end, or headless with a fixed frame step.

#include "app/options.h"

namespace ka::app {

/// Exit status: 0 done, 1 no display or no font, 2 a bad option or file.
int run(const Options& options);

}  // namespace ka::app
