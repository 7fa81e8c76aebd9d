#pragma once
// Animated GIFs through giflib: each frame drawn on an offscreen canvas, given a palette of its
// own, and reduced to the part that changed, the rest left transparent over the frame before.
// The game's flat colours fit a frame's 255 colours closely, and a camera that holds still costs
// next to nothing.

#include <memory>
#include <string>

#include "platform/media/media.h"

namespace ka::sdl {

/// A GIF of width x height (each side 1..4096) at `path`, written to "<path>.part" and renamed
/// when finished; nullptr with `error` set when the size is not usable, `path` or the part
/// already exists, or the folder cannot be written.
std::unique_ptr<AnimationFile> startGif(const std::string& path, int width, int height, std::string* error);

}  // namespace ka::sdl
