#include "platform/audio/limiter.h"

#include <algorithm>
#include <cmath>

namespace ka {

Limiter::Limiter(int rate, int channels)
    : channels_(size_t(std::max(channels, 1))),
      // 1.5 ms: the gain falls over that much before a peak, so it never steps.
      lookahead_(size_t(std::max(rate, 1000)) * 3 / 2000),
      // Back to full gain over about 80 ms.
      release_(1.0f / (0.08f * float(std::max(rate, 1000)))),
      delayed_(lookahead_ * channels_, 0.0f),
      need_(lookahead_, 1.0f) {}

void Limiter::process(float* x, size_t frames) {
  for (size_t f = 0; f < frames; ++f) {
    float* frame = x + f * channels_;
    float peak = 0;
    for (size_t c = 0; c < channels_; ++c) peak = std::max(peak, std::fabs(frame[c]));
    // Swap the new frame into the delay line and take out the oldest.
    for (size_t c = 0; c < channels_; ++c) std::swap(frame[c], delayed_[at_ * channels_ + c]);
    need_[at_] = peak > kCeiling ? kCeiling / peak : 1.0f;
    at_ = (at_ + 1) % lookahead_;
    // The lowest gain any frame still in the line needs, reached by the time it comes out: a
    // straight fall over the look-ahead, a slower rise after.
    float target = 1;
    for (size_t k = 0; k < lookahead_; ++k) target = std::min(target, need_[k]);
    if (target < gain_)
      gain_ = std::max(target, gain_ - (1 - target) / float(lookahead_) * 2);
    else
      gain_ = std::min(target, gain_ + release_);
    for (size_t c = 0; c < channels_; ++c) frame[c] = std::clamp(frame[c] * gain_, -kCeiling, kCeiling);
  }
}

}  // namespace ka
