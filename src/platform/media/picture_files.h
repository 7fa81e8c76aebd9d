#pragma once
// Pictures the player keeps: where they go and how a moving one is written. A service of the
// engine's, so that a run in a browser (which has no pictures folder) simply has none.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/media/media.h"

namespace ka {

class PictureFiles {
 public:
  virtual ~PictureFiles() = default;
  /// The folder kept pictures go to; it may not exist yet. Empty when there is none.
  virtual std::filesystem::path folder() = 0;
  /// An animated GIF started at `path` (which must not exist); nullptr with `error` set.
  virtual std::unique_ptr<AnimationFile> startGif(const std::string& path, int width, int height,
                                                  std::string* error) = 0;
};

}  // namespace ka
