#include "content/sounds.h"

#include <array>
#include <string>

#include "content/synth.h"

namespace ka::content::sounds {

ClipRef punch(int i) {
  // A glove swing: a short burst of filtered noise (the whoosh and slap) over a falling low thump.
  static const std::array<ClipRef, 4> clips = [] {
    std::array<ClipRef, 4> out;
    for (int k = 0; k < 4; ++k) {
      const double pitch = 1.0 + 0.12 * k;
      synth::Noise noise(101 + uint64_t(k));
      synth::LowPass soft(2200 + 500.0 * k);
      std::vector<float> s = synth::render(0.22, [&](double t) {
        const float thump = synth::sine(synth::sweepPhase(t, 150 * pitch, 55 * pitch, 0.12)) * synth::attackDecay(t, 0.002, 0.045);
        const float slap = soft(noise()) * synth::attackDecay(t, 0.001, 0.018 + 0.004 * k);
        return 0.9f * thump + 0.6f * slap;
      });
      synth::normalize(s, 0.8f);
      synth::fadeOut(s, 0.02);
      out[size_t(k)] = synth::clip("punch-" + std::to_string(k), std::move(s));
    }
    return out;
  }();
  return clips[size_t(i & 3)];
}

}  // namespace ka::content::sounds
