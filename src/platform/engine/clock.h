#pragma once
// The clocks. Game time follows the time scale; the real clock does not.

#include <algorithm>
#include <cstdint>

namespace ka {

class Clock {
 public:
  /// Longest stretch of real time one frame may count, so a stall does not fast-forward the game.
  static constexpr double kMaxFrameTime = 0.25;
  /// Length of one physics step, in seconds of game time.
  static constexpr double kFixedStep = 0.02;

  /// Seconds of game time since the engine started.
  double time() const { return time_; }
  /// Game time of the current frame: the real frame time, capped, times the time scale.
  double deltaTime() const { return delta_; }
  /// 1 normal, 0.4 slow motion, 0 paused.
  double timeScale() const { return scale_; }
  void setTimeScale(double s) { scale_ = std::max(0.0, s); }
  /// Monotonic seconds since the start, whatever the time scale. Headless it advances by a
  /// fixed step per frame, so a run is repeatable.
  double realTime() const { return real_; }
  double realDeltaTime() const { return realDelta_; }
  /// Frames begun so far, counting the current one from 0.
  int64_t frame() const { return frame_; }

  /// Game time stands for the next `frames` frames, whatever the time scale, while the real
  /// clock runs on: a hit-stop. Counted in whole frames, so that a headless run repeats; a longer
  /// stand already under way is not cut short.
  void standFor(int frames) { standing_ = std::max(standing_, frames); }
  /// Frames of a stand still to come.
  int standing() const { return standing_; }

  /// Start of a frame: advance both clocks. A part of a frame run in parts (see
  /// Engine::setLongestFramePart) keeps the frame's number and counts at most `cap` of game time;
  /// a frame that stands does so in all its parts.
  void advance(double realFrameTime, bool newFrame = true, double cap = kMaxFrameTime) {
    if (newFrame) ++frame_;
    realDelta_ = std::max(0.0, realFrameTime);
    real_ += realDelta_;
    if (standing_ > 0) {
      if (newFrame) --standing_;
      delta_ = 0;
      return;
    }
    delta_ = std::min(realDelta_, cap) * scale_;
    time_ += delta_;
  }
  /// Start of a frame in which game time stands whatever the time scale (a replay is shown).
  void advanceRealOnly(double realFrameTime) {
    ++frame_;
    realDelta_ = std::max(0.0, realFrameTime);
    real_ += realDelta_;
    delta_ = 0;
  }

 private:
  double time_ = 0, delta_ = 0, scale_ = 1, real_ = 0, realDelta_ = 0;
  int64_t frame_ = -1;
  int standing_ = 0;
};

}  // namespace ka
