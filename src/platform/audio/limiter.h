#pragma once
// The last stage of the mix: a look-ahead limiter that holds the sum of every voice under a
// ceiling, so two hits landing at once are loud but never clip. The device's mixing and the
// sound file's run the same one.

#include <cstddef>
#include <vector>

namespace ka {

class Limiter {
 public:
  /// Full scale 1; the ceiling is a little under it so that the peaks between samples stay
  /// under full scale too.
  static constexpr float kCeiling = 0.8f;

  /// For interleaved frames of `channels` samples at `rate`.
  Limiter(int rate, int channels);
  /// Samples come out as many as went in, `delay()` frames late (silence first).
  void process(float* interleaved, size_t frames);
  size_t delay() const { return lookahead_; }

 private:
  size_t channels_, lookahead_;
  float release_;  ///< gain recovered each frame, once the peak has passed
  float gain_ = 1;
  std::vector<float> delayed_;  ///< the last `lookahead_` frames, oldest first at `at_`
  std::vector<float> need_;     ///< the gain each of them needs
  size_t at_ = 0;
};

}  // namespace ka
