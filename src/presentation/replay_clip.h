#pragma once
// A replay kept as a moving picture: the kept frames at the replay's own pace (slowed where it
// slows), twenty a second, written a few at a time so the screen keeps answering while it goes.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/replay.h"
#include "platform/media/media.h"

namespace ka {

class ReplayClip {
 public:
  static constexpr int kFramesPerSecond = 20;
  /// The picture's largest side, and the shots written each game frame: one costs about as much
  /// as ten match frames (bench/ BM_ReplaySaveShot), so a save of a replay takes about 2.5 s and
  /// is done before the replay itself.
  static constexpr int kMaxSide = 640;
  static constexpr int kFramesPerStep = 1;

  /// One picture of the clip: which kept frame, shown for how long.
  struct Shot {
    size_t frame;
    int hundredths;
  };
  /// The kept frames as the replay shows them: `speedAt` gives the replay's speed at a kept real
  /// time. A frame shown twice running is one shot held longer.
  static std::vector<Shot> shotsOf(const DrawnFrames& kept, const std::function<double(double)>& speedAt);
  /// A picture no wider or taller than kMaxSide of a screen of this shape.
  static void sizeFor(int screenWidth, int screenHeight, int* width, int* height);

  /// Writes `shots` of `frames` into `file`, a picture of width x height.
  ReplayClip(DrawnFrames frames, std::vector<Shot> shots, std::unique_ptr<AnimationFile> file, int width, int height);
  /// Writes up to `count` more shots, and finishes the file after the last. False with `error`
  /// set when writing failed (the file is then gone).
  bool step(int count, std::string* error);
  bool done() const { return !file_; }
  /// How much is written, 0..1.
  double progress() const { return shots_.empty() ? 1.0 : double(next_) / double(shots_.size()); }

 private:
  DrawnFrames frames_;
  std::vector<Shot> shots_;
  std::unique_ptr<AnimationFile> file_;
  int width_, height_;
  size_t next_ = 0;
};

}  // namespace ka
