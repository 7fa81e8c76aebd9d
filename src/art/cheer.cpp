// The crowd that greets a win: a roar of many voices, some of them shouting out, and clapping.

#include <array>
#include <cmath>
#include <vector>

#include "art/sounds.h"
#include "platform/random.h"
#include "platform/synth.h"

namespace ka::content::sounds {

namespace {

constexpr double kCheerSeconds = 2.8;
constexpr int kShouts = 22, kClaps = 46;

/// The mouth of a crowd member: three vowel bands over a buzz, so a sawtooth sings "ah" or "oh".
struct Mouth {
  std::array<synth::BandPass, 3> band{synth::BandPass(6), synth::BandPass(8), synth::BandPass(9)};
  std::array<double, 3> hz;
  float operator()(float x) { return band[0](x, hz[0]) + 0.6f * band[1](x, hz[1]) + 0.3f * band[2](x, hz[2]); }
};

/// The swell of the whole crowd: up in a quarter of a second, holding, then dying away.
float swell(double t) { return synth::adsr(t, 0.25, 0.4, 0.75f, 1.5, kCheerSeconds - 1.5); }

/// One member's "hey!" or "woo!": a pitch that climbs and wavers, in and out.
void addShout(std::vector<float>& out, Random& rng, synth::Noise& noise) {
  const double start = rng.range(0.0f, 1.1f), length = rng.range(0.45f, 1.4f);
  const double pitch = rng.range(170.0f, 420.0f), climb = rng.range(1.05f, 1.5f), wobble = rng.range(4.0f, 7.0f);
  Mouth mouth{.hz = {rng.range(600.0f, 850.0f), rng.range(1000.0f, 1500.0f), rng.range(2400.0f, 2900.0f)}};
  const std::vector<float> shout = synth::render(length, [&](double t) {
    const double hz = pitch * (1 + (climb - 1) * std::min(1.0, t / 0.25)) * (1 + 0.02 * synth::sine(t * wobble));
    const float buzz = synth::saw(hz * t) + 0.2f * noise();
    return synth::adsr(t, 0.04, 0.1, 0.7f, length - 0.25, 0.25) * mouth(buzz);
  });
  synth::mixInto(out, shout, 0.5f, synth::frameCount(start));
}

void addClap(std::vector<float>& out, Random& rng, synth::Noise& noise) {
  synth::BandPass tone(1.2);
  const double hz = rng.range(900.0f, 1800.0f);
  const std::vector<float> clap =
      synth::render(0.03, [&](double t) { return tone(noise(), hz) * synth::attackDecay(t, 0.0005, 0.005); });
  synth::mixInto(out, clap, rng.range(0.5f, 1.0f), synth::frameCount(rng.range(0.15f, 2.2f)));
}

}  // namespace

ClipRef cheer() {
  static const ClipRef clip = synth::lazy("cheer", kCheerSeconds, [] {
    Random rng(0xc4ee7);
    synth::Noise noise(31);
    // The roar: breath through a wide vowel, moving slowly as the crowd does.
    Mouth roar{.hz = {700, 1200, 2600}};
    roar.band = {synth::BandPass(1.5), synth::BandPass(2), synth::BandPass(2)};
    std::vector<float> s = synth::render(kCheerSeconds, [&](double t) {
      roar.hz[0] = 700 + 120 * synth::sine(t * 0.7);
      return 1.6f * swell(t) * roar(noise());
    });
    for (int i = 0; i < kShouts; ++i) addShout(s, rng, noise);
    for (int i = 0; i < kClaps; ++i) addClap(s, rng, noise);
    s.resize(synth::frameCount(kCheerSeconds));
    synth::normalize(s, 0.34f);
    synth::fadeOut(s, 0.3);
    return s;
  });
  return clip;
}

}  // namespace ka::content::sounds
