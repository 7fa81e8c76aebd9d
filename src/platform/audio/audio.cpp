#include "platform/audio/audio.h"

#include <algorithm>
#include <cmath>

namespace ka {

PanGains panGains(float pan) {
  if (!std::isfinite(pan)) return {};
  pan = std::clamp(pan, -1.0f, 1.0f);
  return {pan > 0 ? 1 - pan : 1.0f, pan < 0 ? 1 + pan : 1.0f};
}

const std::vector<float>& SoundClip::made() const {
  if (source) return source->made();
  if (!recipe) return samples;
  std::call_once(once_, [this] {
    made_ = recipe();
    // The length was promised before the samples existed: keep to it.
    made_.resize(recipeFrames * size_t(channels > 1 ? 2 : 1), 0.0f);
    for (float& s : made_) s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
    ready_.store(true, std::memory_order_release);
  });
  return made_;
}

}  // namespace ka
