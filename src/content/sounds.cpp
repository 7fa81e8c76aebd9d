#include "content/sounds.h"

#include <array>
#include <cmath>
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

ClipRef hit() {
  // A heavy slap: bright noise over a deep knock.
  static const ClipRef clip = [] {
    synth::Noise noise(7);
    synth::LowPass body(3500);
    std::vector<float> s = synth::render(0.3, [&](double t) {
      const float knock = synth::sine(synth::sweepPhase(t, 220, 60, 0.15)) * synth::attackDecay(t, 0.001, 0.06);
      const float slap = body(noise()) * synth::attackDecay(t, 0.0005, 0.03);
      return knock + 0.8f * slap;
    });
    synth::normalize(s, 0.85f);
    synth::fadeOut(s, 0.03);
    return synth::clip("hit", std::move(s));
  }();
  return clip;
}

ClipRef whistle() {
  // A pea whistle: a bright tone warbled fast by the pea, with a little breath.
  static const ClipRef clip = [] {
    synth::Noise breath(11);
    synth::LowPass soft(5000);
    std::vector<float> s = synth::render(0.7, [&](double t) {
      const double warble = 1 + 0.035 * synth::sine(t * 38);
      const float tone = synth::sine(t * 2900 * warble) * 0.8f + 0.2f * synth::sine(t * 5800 * warble);
      return synth::adsr(t, 0.02, 0.05, 0.8f, 0.55, 0.12) * (tone + 0.15f * soft(breath()));
    });
    synth::normalize(s, 0.6f);
    return synth::clip("whistle", std::move(s));
  }();
  return clip;
}

ClipRef bell() {
  // A boxing-ring bell: inharmonic partials ringing down, struck twice.
  static const ClipRef clip = [] {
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
    return synth::clip("bell", std::move(s));
  }();
  return clip;
}

ClipRef exhausted() {
  // A falling, breathy groan.
  static const ClipRef clip = [] {
    synth::Noise breath(23);
    synth::LowPass muffle(900);
    std::vector<float> s = synth::render(0.8, [&](double t) {
      const float voice = synth::triangle(synth::sweepPhase(t, 240, 120, 0.8));
      return synth::adsr(t, 0.05, 0.2, 0.7f, 0.55, 0.25) * muffle(0.6f * voice + 0.5f * breath());
    });
    synth::normalize(s, 0.6f);
    return synth::clip("exhausted", std::move(s));
  }();
  return clip;
}

ClipRef click() { return synth::clickClip(); }

}  // namespace ka::content::sounds

namespace ka::content::sounds {

namespace {

double noteHz(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

/// Eight bars of four beats: a drum kit, a bass on the roots and an arpeggiated lead, looping
/// cleanly (every voice is silent again by the end of the last beat).
// Music is rendered at half the effects' rate: it has little above 10 kHz, and it is made at start-up.
constexpr int kMusicRate = synth::kSampleRate / 2;

std::vector<float> track(double bpm, const int (&roots)[8], const int (&arp)[4], uint64_t seed) {
  const double beat = 60.0 / bpm;
  const double seconds = beat * 32;
  synth::Noise noise(seed);
  synth::LowPass hatTone(9000, kMusicRate), snareTone(4000, kMusicRate), bassTone(700, kMusicRate);
  std::vector<float> out = synth::render(seconds, [&](double t) {
    const int b = int(t / beat);            // beat number 0..31
    const double inBeat = t - b * beat;     // seconds into the beat
    const double half = std::fmod(t, beat / 2);
    const int bar = b / 4;
    float s = 0;
    // Kick on every beat, snare on 2 and 4, hats on the off-beats.
    s += 0.9f * synth::sine(synth::sweepPhase(inBeat, 120, 45, 0.09)) * synth::attackDecay(inBeat, 0.002, 0.06);
    if (b % 2 == 1) s += 0.35f * snareTone(noise()) * synth::attackDecay(inBeat, 0.001, 0.05);
    else noise();
    if (half > beat / 4) s += 0.08f * hatTone(noise()) * synth::attackDecay(half - beat / 4, 0.0005, 0.012);
    // Bass: the bar's root, in eighths.
    const double bassHz = noteHz(roots[bar] - 24);
    s += 0.35f * bassTone(synth::square(t * bassHz, 0.3)) * synth::attackDecay(half, 0.004, 0.12);
    // Lead: an arpeggio of the bar's chord in sixteenths, softer on the off-steps.
    const double step = beat / 4;
    const int k = int(t / step);
    const double inStep = t - k * step;
    const double leadHz = noteHz(roots[bar] + arp[k % 4]);
    s += (k % 2 ? 0.09f : 0.14f) * synth::triangle(t * leadHz) * synth::attackDecay(inStep, 0.003, 0.07);
    return s;
  }, kMusicRate);
  synth::normalize(out, 0.7f);
  return out;
}

}  // namespace

ClipRef matchTrack(int i) {
  static const ClipRef tracks[2] = {
      // "Ring Fever": minor, driving.
      synth::clip("match-ring-fever", track(132, {0, 0, -4, -4, -2, -2, -5, -7}, {0, 3, 7, 12}, 41), kMusicRate),
      // "Beach Brawl": major, bouncy.
      synth::clip("match-beach-brawl", track(118, {3, 3, -2, -2, 0, 0, -4, -2}, {0, 4, 7, 4}, 43), kMusicRate),
  };
  return tracks[i & 1];
}

}  // namespace ka::content::sounds
