#include "platform/sdl/sdl_media.h"

#include "platform/sdl/gif_file.h"
#include "platform/sdl/mixer_audio.h"
#include "platform/sdl/offscreen.h"
#include "platform/sdl/window.h"

namespace ka::sdl {
namespace {

class SdlMedia final : public Media {
 public:
  std::unique_ptr<GameWindow> openWindow(const WindowSpec& spec, std::string* error) override {
    return Window::open({spec.width, spec.height, spec.title}, error);
  }
  std::unique_ptr<AudioBackend> openAudio(std::string* error) override { return openMixerAudio(error); }
  bool renderToPng(int width, int height, const std::function<void(Painter&)>& draw, const std::string& path,
                   std::string* error, bool* drew) override {
    return sdl::renderToPng(width, height, draw, path, error, drew);
  }
  std::unique_ptr<AnimationFile> startGif(const std::string& path, int width, int height, std::string* error) override {
    return sdl::startGif(path, width, height, error);
  }
  double now() override { return Window::now(); }
};

}  // namespace

Media& sdlMedia() {
  // Made on the first call and kept until the process exits, so callers must not delete what they
  // are given.
  static SdlMedia media;
  return media;
}

}  // namespace ka::sdl

/// The module's entry point, found by name when the game loads it.
extern "C" __attribute__((visibility("default"))) ka::Media* knockabout_media() { return &ka::sdl::sdlMedia(); }
