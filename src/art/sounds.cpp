#include "art/sounds.h"

#include <array>
#include <cmath>
#include <string>

#include "platform/synth.h"

namespace ka::content::sounds {

ClipRef punch(int i) {
  // A glove swing: a short burst of filtered noise (the whoosh and slap) over a falling low thump.
  static const std::array<ClipRef, 4> clips = [] {
    std::array<ClipRef, 4> out;
    for (int k = 0; k < 4; ++k) {
      out[size_t(k)] = synth::lazy("punch-" + std::to_string(k), 0.22, [k] {
        const double pitch = 1.0 + 0.12 * k;
        synth::Noise noise(101 + uint64_t(k));
        synth::LowPass soft(2200 + 500.0 * k);
        std::vector<float> s = synth::render(0.22, [&](double t) {
          const float thump =
              synth::sine(synth::sweepPhase(t, 150 * pitch, 55 * pitch, 0.12)) * synth::attackDecay(t, 0.002, 0.045);
          const float slap = soft(noise()) * synth::attackDecay(t, 0.001, 0.018 + 0.004 * k);
          return 0.9f * thump + 0.6f * slap;
        });
        synth::normalize(s, 0.8f);
        synth::fadeOut(s, 0.02);
        return s;
      });
    }
    return out;
  }();
  return clips[size_t(i & 3)];
}

ClipRef hit() {
  // A heavy slap: bright noise over a deep knock.
  static const ClipRef clip = synth::lazy("hit", 0.3, [] {
    synth::Noise noise(7);
    synth::LowPass body(3500);
    std::vector<float> s = synth::render(0.3, [&](double t) {
      const float knock = synth::sine(synth::sweepPhase(t, 220, 60, 0.15)) * synth::attackDecay(t, 0.001, 0.06);
      const float slap = body(noise()) * synth::attackDecay(t, 0.0005, 0.03);
      return knock + 0.8f * slap;
    });
    synth::normalize(s, 0.85f);
    synth::fadeOut(s, 0.03);
    return s;
  });
  return clip;
}

ClipRef whistle() {
  // A pea whistle: a bright tone warbled fast by the pea, with a little breath.
  static const ClipRef clip = synth::lazy("whistle", 0.7, [] {
    synth::Noise breath(11);
    synth::LowPass soft(5000);
    std::vector<float> s = synth::render(0.7, [&](double t) {
      const double warble = 1 + 0.035 * synth::sine(t * 38);
      const float tone = synth::sine(t * 2900 * warble) * 0.8f + 0.2f * synth::sine(t * 5800 * warble);
      return synth::adsr(t, 0.02, 0.05, 0.8f, 0.55, 0.12) * (tone + 0.15f * soft(breath()));
    });
    synth::normalize(s, 0.6f);
    return s;
  });
  return clip;
}

ClipRef bell() {
  // A boxing-ring bell: inharmonic partials ringing down, struck twice.
  static const ClipRef clip = synth::lazy("bell", 1.6, [] {
    std::vector<float> s = synth::render(1.6, [](double t) {
      auto strike = [](double u) {
        if (u < 0) return 0.0f;
        const float e = synth::attackDecay(u, 0.002, 0.35);
        return e * (synth::sine(u * 880) + 0.6f * synth::sine(u * 880 * 2.76) + 0.35f * synth::sine(u * 880 * 5.4) *
                                                                                      synth::decay(u, 0.08));
      };
      return strike(t) + 0.8f * strike(t - 0.35);
    });
    synth::normalize(s, 0.7f);
    synth::fadeOut(s, 0.2);
    return s;
  });
  return clip;
}

ClipRef exhausted() {
  // A falling, breathy groan.
  static const ClipRef clip = synth::lazy("exhausted", 0.8, [] {
    synth::Noise breath(23);
    synth::LowPass muffle(900);
    std::vector<float> s = synth::render(0.8, [&](double t) {
      const float voice = synth::triangle(synth::sweepPhase(t, 240, 120, 0.8));
      return synth::adsr(t, 0.05, 0.2, 0.7f, 0.55, 0.25) * muffle(0.6f * voice + 0.5f * breath());
    });
    synth::normalize(s, 0.6f);
    return s;
  });
  return clip;
}

ClipRef click() { return synth::clickClip(); }

}  // namespace ka::content::sounds
