#include "presentation/replay_clip.h"

#include <algorithm>
#include <cmath>

namespace ka {

std::vector<ReplayClip::Shot> ReplayClip::shotsOf(const DrawnFrames& kept,
                                                  const std::function<double(double)>& speedAt) {
  std::vector<Shot> shots;
  const auto& frames = kept.frames();
  if (frames.empty()) return shots;
  const int hundredths = 100 / kFramesPerSecond;
  size_t shown = 0;
  for (double at = frames.front().realTime; at <= frames.back().realTime + 1e-9; at += speedAt(at) / kFramesPerSecond) {
    while (shown + 1 < frames.size() && frames[shown + 1].realTime <= at + 1e-9) ++shown;
    if (!shots.empty() && shots.back().frame == shown)
      shots.back().hundredths += hundredths;
    else
      shots.push_back({shown, hundredths});
  }
  return shots;
}

void ReplayClip::sizeFor(int screenWidth, int screenHeight, int* width, int* height) {
  const double w = std::max(1, screenWidth), h = std::max(1, screenHeight);
  // Shrinks but never enlarges: 1920 x 1080 scales by a third to 640 x 360.
  const double scale = std::min(1.0, double(kMaxSide) / std::max(w, h));
  // Even sides: viewers and encoders that take the clip on like them so.
  *width = std::max(2, int(std::lround(w * scale / 2)) * 2);
  *height = std::max(2, int(std::lround(h * scale / 2)) * 2);
}

ReplayClip::ReplayClip(DrawnFrames frames, std::vector<Shot> shots, std::unique_ptr<AnimationFile> file, int width,
                       int height)
    : frames_(std::move(frames)), shots_(std::move(shots)), file_(std::move(file)), width_(width), height_(height) {}

bool ReplayClip::step(int count, std::string* error) {
  // Once finished or failed, further calls do nothing and return true, so a failure is reported
  // only by the call that met it.
  if (!file_) return true;
  for (int i = 0; i < count && next_ < shots_.size(); ++i, ++next_) {
    const Shot& shot = shots_[next_];
    const DrawnFrame& frame = frames_.frames()[shot.frame];
    if (!file_->add([&](Painter& p) { drawFrame(p, frame, width_, height_); }, shot.hundredths, error)) {
      file_.reset();
      return false;
    }
  }
  if (next_ < shots_.size()) return true;
  const bool ok = file_->finish(error);
  file_.reset();
  return ok;
}

}  // namespace ka
