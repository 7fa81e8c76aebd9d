// The media layer as a module beside the game's binary: loaded only when a window, a sound
// device or a picture is wanted. Its path is fixed at build time, relative to the binary, and
// never read from the environment or the working folder: what code runs is not up to input.

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/files/program_folder.h"
#include "platform/files/quoted.h"
#include "platform/media/media.h"

#ifndef KA_MEDIA_MODULE
#define KA_MEDIA_MODULE "knockabout-media.so"
#endif
#ifndef KA_INSTALLED_MODULE
#define KA_INSTALLED_MODULE KA_MEDIA_MODULE
#endif
#ifndef KA_MEDIA_SEAM
#error "KA_MEDIA_SEAM: the number the build makes from the seam's headers"
#endif

namespace ka {
namespace {

std::string seamText(uint64_t seam) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(seam));
  return text;
}

/// Empty when the module at `path` (open as `handle`) was built against this game's seam and
/// version; otherwise why it is refused. Reads the module's data only: none of its code runs.
std::string buildMismatch(void* handle, const std::string& path) {
  const std::string expected =
      "this game expects seam " + seamText(KA_MEDIA_SEAM) + " of version " + quoted(KA_VERSION);
  const auto* build = static_cast<const MediaBuild*>(dlsym(handle, kMediaBuildSymbol));
  if (!build)
    return "the window and sound module " + path + " is from another build (it does not say which); " + expected;
  // The module's bytes are outside text: bounded, and shown escaped.
  const std::string version(build->version, strnlen(build->version, sizeof build->version));
  if (build->seam == KA_MEDIA_SEAM && version == KA_VERSION) return "";
  return "the window and sound module " + path + " is from another build (seam " + seamText(build->seam) +
         " of version " + quoted(version, sizeof build->version) + "); " + expected;
}

}  // namespace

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
      // A module of another build is let go before anything in it is called.
      failure = buildMismatch(handle, module);
      if (failure.empty()) {
        using Entry = Media* (*)();
        if (auto entry = reinterpret_cast<Entry>(dlsym(handle, "knockabout_media"))) loaded = entry();
        if (!loaded) failure = "the window and sound module " + module + " is not the game's";
      }
      if (!loaded) dlclose(handle);
    } else {
      const char* why = dlerror();
      failure = "cannot load the window and sound module: " + std::string(why ? why : module);
    }
  }
  if (!loaded && error) *error = failure;
  return loaded;
}

}  // namespace ka
