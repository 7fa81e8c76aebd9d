#pragma once
// The player's pictures folder, with moving pictures written by the media layer (loaded when the
// first one is started, so a run that keeps none never maps it).

#include <filesystem>

#include "platform/media/picture_files.h"

namespace ka::app {

class MediaPictureFiles final : public PictureFiles {
 public:
  /// Pictures go to `folder`, or to the desktop's pictures folder when it is empty.
  explicit MediaPictureFiles(std::filesystem::path folder = {}) : folder_(std::move(folder)) {}
  std::filesystem::path folder() override;
  std::unique_ptr<AnimationFile> startGif(const std::string& path, int width, int height, std::string* error) override;

 private:
  std::filesystem::path folder_;
};

}  // namespace ka::app
