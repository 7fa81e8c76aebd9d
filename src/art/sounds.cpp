#include "art/sounds.h"

#include <array>
#include <cmath>
#include <string>

#include "platform/random.h"
#include "platform/synth.h"

namespace ka::content::sounds {

namespace {

/// The effects' peaks are set, each by ear and by measure, so that they sound about as loud as
/// each other (their loudest tenth of a second near -19.5 LUFS), dense ones lower than sparse ones,
/// and a punch with the hit it lands and the music under them still sum below full scale.
constexpr float kEffectPeak = 0.38f;

/// A swing of the glove: `seconds` long, a whoosh of noise through a band gliding from `fromHz`
/// to `toHz` that swells over `swell` seconds, a snap of cloth at the start, and a thump of the
/// body behind it at `thumpHz`.
struct Swing {
  double seconds, fromHz, toHz, swell, thumpHz;
  float thump;
  float level;  ///< under the peak, so that the four sound equally loud
};

std::vector<float> swing(const Swing& w, uint64_t seed) {
  synth::Noise noise(seed);
  synth::BandPass band(1.4);
  synth::LowPass snapTone(6000);
  std::vector<float> s = synth::render(w.seconds, [&](double t) {
    const double u = t / w.seconds;
    const double hz = w.fromHz * std::pow(w.toHz / w.fromHz, u);
    // Rises to its loudest as the glove goes past, then trails away.
    const float env = synth::attackDecay(t, w.swell, w.seconds / 5);
    const float whoosh = band(noise(), hz) * env;
    const float snap = snapTone(noise()) * synth::attackDecay(t, 0.0005, 0.004);
    const float thump =
        synth::sine(synth::sweepPhase(t, w.thumpHz, w.thumpHz * 0.55, 0.08)) * synth::attackDecay(t, 0.003, 0.035);
    return 2.2f * whoosh + 0.5f * snap + w.thump * thump;
  });
  synth::normalize(s, kEffectPeak * w.level);
  synth::fadeOut(s, 0.02);
  return s;
}

}  // namespace

ClipRef punch(int i) {
  // Four swings a listener tells apart: a quick bright jab, a straight cross with weight behind
  // it, a hook that sweeps down as it goes round, and an uppercut that rises.
  static const std::array<Swing, 4> kinds = {{
      {0.16, 2600, 3600, 0.008, 160, 0.35f, 1.19f},
      {0.22, 1500, 2400, 0.012, 110, 0.6f, 1.2f},
      {0.28, 3200, 900, 0.03, 120, 0.4f, 0.88f},
      {0.25, 700, 2900, 0.025, 95, 0.5f, 1.0f},
  }};
  static const std::array<ClipRef, 4> clips = [] {
    std::array<ClipRef, 4> out;
    for (int k = 0; k < 4; ++k) {
      const Swing w = kinds[size_t(k)];
      out[size_t(k)] =
          synth::lazy("punch-" + std::to_string(k), w.seconds, [w, k] { return swing(w, 101 + uint64_t(k)); });
    }
    return out;
  }();
  return clips[size_t(i & 3)];
}

ClipRef hit() {
  // A glove landing: a deep thud of the body, a punchy knock above it, the smack of leather on
  // skin and a crack at the very front, driven a little into saturation so it sounds solid.
  static const ClipRef clip = synth::lazy("hit", 0.35, [] {
    synth::Noise noise(7);
    synth::BandPass smackTone(0.9);
    synth::LowPass crackTone(9000);
    std::vector<float> s = synth::render(0.35, [&](double t) {
      const float thud = synth::sine(synth::sweepPhase(t, 100, 48, 0.14)) * synth::attackDecay(t, 0.001, 0.07);
      const float knock = synth::triangle(synth::sweepPhase(t, 210, 120, 0.05)) * synth::attackDecay(t, 0.0008, 0.025);
      const float smack = smackTone(noise(), 1700) * synth::attackDecay(t, 0.0003, 0.014);
      const float crack = crackTone(noise()) * synth::attackDecay(t, 0.0002, 0.003);
      return std::tanh(1.8f * (1.0f * thud + 0.6f * knock + 2.2f * smack + 0.5f * crack));
    });
    synth::normalize(s, 0.245f);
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
    synth::normalize(s, 0.147f);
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
        return e * (synth::sine(u * 880) + 0.6f * synth::sine(u * 880 * 2.76) +
                    0.35f * synth::sine(u * 880 * 5.4) * synth::decay(u, 0.08));
      };
      return strike(t) + 0.8f * strike(t - 0.35);
    });
    synth::normalize(s, 0.23f);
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
    synth::normalize(s, 0.255f);
    return s;
  });
  return clip;
}

ClipRef chime() {
  // Three bright bell notes rising through a major chord: something good has happened.
  static const ClipRef clip = synth::lazy("chime", 0.9, [] {
    std::vector<float> s = synth::render(0.9, [](double t) {
      float sum = 0;
      const double notes[3][2] = {{0, 1046.5}, {0.085, 1318.5}, {0.17, 1568.0}};
      for (const auto& n : notes) {
        const double u = t - n[0];
        if (u < 0) continue;
        sum += synth::attackDecay(u, 0.002, 0.13) *
               (synth::sine(u * n[1]) + 0.25f * synth::sine(u * n[1] * 3.01) * synth::decay(u, 0.04));
      }
      return sum;
    });
    synth::normalize(s, 0.255f);
    synth::fadeOut(s, 0.05);
    return s;
  });
  return clip;
}

ClipRef click() { return synth::clickClip(); }

}  // namespace ka::content::sounds
