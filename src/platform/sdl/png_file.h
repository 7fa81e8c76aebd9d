#pragma once
// Pictures written as PNG files through libpng, which the font stack brings anyway; SDL_image
// would map a dozen image codecs into every start for the one format the game writes.

#include <string>

struct SDL_Surface;

namespace ka::sdl {

/// Writes the surface as an 8-bit RGB PNG (the game's pictures are opaque). False with `error`
/// set when it cannot be converted or written.
bool writePng(SDL_Surface* surface, const std::string& path, std::string* error);

}  // namespace ka::sdl
