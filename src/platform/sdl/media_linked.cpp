// The media layer linked into the binary: for tests, and for platforms that cannot load a module.

#include "platform/sdl/sdl_media.h"

namespace ka {

Media* media(std::string*) { return &sdl::sdlMedia(); }

}  // namespace ka
