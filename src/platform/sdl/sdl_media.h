#pragma once
// The media layer over SDL.

#include "platform/media/media.h"

namespace ka::sdl {

/// The one instance, for the module's entry point and for builds that link it in.
Media& sdlMedia();

}  // namespace ka::sdl
