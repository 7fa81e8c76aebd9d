#include "art/sounds.h"

#include <array>
#include <cmath>
#include <string>

#include "platform/audio/synth.h"
#include "platform/files/random.h"

namespace ka::content::sounds {

namespace {

/// The effects' peaks are set, each by ear and by measure, for a phone's speaker: a swing is
/// the commonest sound of a match and sits well under the hit it may land, which is the loudest
/// thing in the game; a hit with the swing behind it, the music and the crowd under them still
/// sum below full scale.
constexpr float kEffectPeak = 0.27f;
constexpr float kHitPeak = 0.48f;

/// A swing of the glove: `seconds` long, a whoosh of noise through a band gliding from `fromHz`
/// to `toHz` that swells over `swell` seconds, a snap of cloth at the start, and a thump of the
/// body behind it at `thumpHz`.
struct Swing {
  double seconds, fromHz, toHz, swell, thumpHz;
  float thump;
  float level;  ///< under the peak, so that the four sound equally loud
};

Making swing(Swing w, uint64_t seed) {
  synth::Noise noise(seed);
  synth::BandPass band(1.4);
  synth::LowPass snapTone(6000);
  std::vector<float> s = co_await synth::rendering(w.seconds, [&](double t) {
    const double u = t / w.seconds;
    const double hz = w.fromHz * std::pow(w.toHz / w.fromHz, u);
    // Rises to its loudest as the glove goes past, then trails away.
    const float env = synth::attackDecay(t, w.swell, w.seconds / 5);
    const float whoosh = band(noise(), hz) * env;
    const float snap = snapTone(noise()) * synth::attackDecay(t, 0.0005, 0.004);
    const float thump =
        synth::sine(synth::sweepPhase(t, w.thumpHz, w.thumpHz * 0.55, 0.08)) * synth::attackDecay(t, 0.003, 0.035);
    return 2.2f * whoosh + 0.7f * snap + 0.5f * w.thump * thump;
  });
  synth::highPass(s, 60);
  synth::normalize(s, kEffectPeak * w.level);
  synth::fadeOut(s, 0.02);
  co_return s;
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

namespace {

/// A glove landing: a thud of the body, a punchy knock above it, the smack of leather on skin
/// and a crack at the very front, driven a little into saturation so it sounds solid. Most of
/// what is heard lies in the knock and the smack, which a phone's small speaker plays.
struct Landing {
  double thudHz, knockHz, smackHz;
  float thud, smack, crack;
  double smackDecay;
  uint64_t seed;
};

Making landing(Landing l) {
  synth::Noise noise(l.seed);
  synth::BandPass smackTone(0.9), bodyTone(1.6);
  synth::LowPass crackTone(9000);
  std::vector<float> s = co_await synth::rendering(0.35, [&](double t) {
    const float thud =
        synth::sine(synth::sweepPhase(t, l.thudHz, l.thudHz * 0.5, 0.14)) * synth::attackDecay(t, 0.001, 0.06);
    const float knock =
        synth::triangle(synth::sweepPhase(t, l.knockHz, l.knockHz * 0.6, 0.05)) * synth::attackDecay(t, 0.0008, 0.03);
    const float n = noise();
    const float smack = smackTone(n, l.smackHz) * synth::attackDecay(t, 0.0003, l.smackDecay);
    const float body = bodyTone(n, 650) * synth::attackDecay(t, 0.001, 0.03);
    const float crack = crackTone(n) * synth::attackDecay(t, 0.0002, 0.003);
    return std::tanh(1.8f * (l.thud * thud + 0.9f * knock + l.smack * smack + 1.2f * body + l.crack * crack));
  });
  synth::highPass(s, 40);
  synth::normalize(s, kHitPeak);
  synth::fadeOut(s, 0.03);
  co_return s;
}

constexpr int kLandings = 4;
/// Pitches a hit is played at: 0.90 to 1.10 of its own, in steps of 2.5%.
constexpr int kPitchSteps = 9;

const std::array<ClipRef, kLandings>& landings() {
  // A straight to the jaw, a heavy hook, a snapping jab, a slap of the glove's side.
  static const std::array<Landing, kLandings> kinds = {{
      {100, 210, 1700, 0.8f, 2.2f, 0.5f, 0.014, 7},
      {80, 180, 1300, 1.0f, 2.0f, 0.4f, 0.02, 8},
      {125, 260, 2300, 0.6f, 2.4f, 0.8f, 0.011, 9},
      {95, 240, 1900, 0.7f, 2.6f, 0.6f, 0.017, 10},
  }};
  static const std::array<ClipRef, kLandings> clips = [] {
    std::array<ClipRef, kLandings> out;
    for (int k = 0; k < kLandings; ++k) {
      const Landing l = kinds[size_t(k)];
      out[size_t(k)] = synth::lazy(k == 0 ? "hit" : "hit-" + std::to_string(k), 0.35, [l] { return landing(l); });
    }
    return out;
  }();
  return clips;
}

}  // namespace

ClipRef hit() { return landings()[0]; }

const std::vector<ClipRef>& hits() {
  static const std::vector<ClipRef> table = [] {
    std::vector<ClipRef> out;
    for (const ClipRef& base : landings())
      for (int p = 0; p < kPitchSteps; ++p) {
        const double ratio = 0.9 + 0.2 * p / (kPitchSteps - 1);
        out.push_back(p == kPitchSteps / 2 ? base : synth::pitched(base, ratio, base->name + "@" + std::to_string(p)));
      }
    return out;
  }();
  return table;
}

ClipRef hit(Random& rng) {
  const int kind = rng.range(0, kLandings), pitch = rng.range(0, kPitchSteps);
  return hits()[size_t(kind * kPitchSteps + pitch)];
}

ClipRef whistle() {
  // A pea whistle: a steady bright tone near 2.9 kHz that the pea, rattling round the chamber
  // some 38 times a second, warbles by a few percent and flutters in level, with a little breath.
  static const ClipRef clip = synth::lazy("whistle", 0.7, []() -> Making {
    synth::Noise breath(11);
    synth::BandPass air(2);
    synth::Phase tone, pea;
    std::vector<float> s = co_await synth::rendering(0.7, [&](double t) {
      const double rattle = synth::sine(pea(38));
      const double p = tone(2900 * (1 + 0.025 * rattle));
      const float voice = 0.8f * synth::sine(p) + 0.2f * synth::sine(2 * p);
      const float flutter = float(0.85 + 0.15 * rattle);
      return synth::adsr(t, 0.02, 0.05, 0.8f, 0.55, 0.12) * (flutter * voice + 0.2f * air(breath(), 2900));
    });
    synth::normalize(s, 0.15f);
    co_return s;
  });
  return clip;
}

ClipRef bell() {
  // A boxing-ring bell: inharmonic partials ringing down, struck twice.
  static const ClipRef clip = synth::lazy("bell", 1.6, []() -> Making {
    std::vector<float> s = co_await synth::rendering(1.6, [](double t) {
      auto strike = [](double u) {
        if (u < 0) return 0.0f;
        const float e = synth::attackDecay(u, 0.002, 0.35);
        return e * (synth::sine(u * 880) + 0.6f * synth::sine(u * 880 * 2.76) +
                    0.35f * synth::sine(u * 880 * 5.4) * synth::decay(u, 0.08));
      };
      return strike(t) + 0.8f * strike(t - 0.35);
    });
    synth::normalize(s, 0.2f);
    synth::fadeOut(s, 0.2);
    co_return s;
  });
  return clip;
}

ClipRef exhausted() {
  // A falling, breathy groan.
  static const ClipRef clip = synth::lazy("exhausted", 0.8, []() -> Making {
    synth::Noise breath(23);
    synth::LowPass muffle(900);
    std::vector<float> s = co_await synth::rendering(0.8, [&](double t) {
      const float voice = synth::triangle(synth::sweepPhase(t, 240, 120, 0.8));
      return synth::adsr(t, 0.05, 0.2, 0.7f, 0.55, 0.25) * muffle(0.6f * voice + 0.5f * breath());
    });
    synth::normalize(s, 0.2f);
    co_return s;
  });
  return clip;
}

ClipRef chime() {
  // Three bright bell notes rising through a major chord: something good has happened.
  static const ClipRef clip = synth::lazy("chime", 0.9, []() -> Making {
    std::vector<float> s = co_await synth::rendering(0.9, [](double t) {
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
    synth::normalize(s, 0.2f);
    synth::fadeOut(s, 0.05);
    co_return s;
  });
  return clip;
}

ClipRef click() { return synth::clickClip(); }

std::vector<ClipRef> forTheMatch() {
  // The whistle and the stands at once, the landings with the first punches, the bell, the
  // closing beat and the cheer by the end; the music, the longest to make by far, last (the track a
  // match picks is made first when it is to play).
  std::vector<ClipRef> out = {whistle(), crowdBed()};
  for (int i = 0; i < 4; ++i) out.push_back(punch(i));
  out.insert(out.end(), hits().begin(), hits().end());
  out.insert(out.end(), oohs().begin(), oohs().end());
  out.push_back(bell());
  out.push_back(exhausted());
  for (int i = 0; i < kMatchTracks; ++i) out.push_back(matchTension(i));
  out.push_back(cheer());
  for (int i = 0; i < kMatchTracks; ++i) out.push_back(matchTrack(i));
  return out;
}

}  // namespace ka::content::sounds
