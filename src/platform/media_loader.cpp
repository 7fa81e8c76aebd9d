// The media layer as a module beside the game's binary: loaded only when a window, a sound
// device or a picture is wanted. Its path is fixed at build time, relative to the binary, and
// never read from the environment or the working folder: what code runs is not up to input.

#include <dlfcn.h>
#include <unistd.h>

#include <string>

#include "platform/media.h"
#include "platform/program_folder.h"

#ifndef KA_MEDIA_MODULE
#define KA_MEDIA_MODULE "knockabout-media.so"
#endif
#ifndef KA_INSTALLED_MODULE
#define KA_INSTALLED_MODULE KA_MEDIA_MODULE
#endif

namespace ka {

Media* media(std::string* error) {
  static Media* loaded = nullptr;
  static std::string failure;
  if (loaded) return loaded;
  if (failure.empty()) {
    // Beside the binary in a build tree; where the installed game keeps it otherwise.
    const std::string folder = programFolder() + "/";
    std::string module = folder + KA_MEDIA_MODULE;
    if (::access(module.c_str(), F_OK) != 0) module = folder + KA_INSTALLED_MODULE;
    if (void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL)) {
      using Entry = Media* (*)();
      if (auto entry = reinterpret_cast<Entry>(dlsym(handle, "knockabout_media"))) loaded = entry();
      if (!loaded) failure = "the window and sound module " + module + " is not the game's";
    } else {
      const char* why = dlerror();
      failure = "cannot load the window and sound module: " + std::string(why ? why : module);
    }
  }
  if (!loaded && error) *error = failure;
  return loaded;
}

}  // namespace ka
