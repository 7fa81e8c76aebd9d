#include "platform/audio.h"

#include <algorithm>
#include <cmath>

namespace ka {

const std::vector<float>& SoundClip::made() const {
  if (!recipe) return samples;
  std::call_once(once_, [this] {
    made_ = recipe();
    // The length was promised before the samples existed: keep to it.
    made_.resize(recipeFrames, 0.0f);
    for (float& s : made_) s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
    ready_.store(true, std::memory_order_release);
  });
  return made_;
}

}  // namespace ka
