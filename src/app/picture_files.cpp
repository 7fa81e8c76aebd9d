#include "app/picture_files.h"

#include "platform/files/user_folders.h"

namespace ka::app {

std::filesystem::path MediaPictureFiles::folder() { return folder_.empty() ? userPicturesFolder() : folder_; }

std::unique_ptr<AnimationFile> MediaPictureFiles::startGif(const std::string& path, int width, int height,
                                                           std::string* error) {
  Media* m = media(error);
  return m ? m->startGif(path, width, height, error) : nullptr;
}

}  // namespace ka::app
