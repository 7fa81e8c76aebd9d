// The music: two short looping match tracks and the menu's, a drum kit, a bass and an arpeggiated
// lead each.

#include <array>
#include <cmath>

#include "art/sounds.h"
#include "platform/synth.h"

namespace ka::content::sounds {

namespace {

double noteHz(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

/// Eight bars of four beats: a drum kit, a bass on the roots and an arpeggiated lead, looping
/// cleanly (every voice is silent again by the end of the last beat).
// Music is rendered at half the effects' rate: it has little above 10 kHz, and it is made at start-up.
constexpr int kMusicRate = synth::kSampleRate / 2;

std::vector<float> track(double bpm, const std::array<int, 8>& roots, const std::array<int, 4>& arp, uint64_t seed) {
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

/// A track made on first need: its length is known from its tempo before the samples exist.
ClipRef lazyTrack(const char* name, double bpm, std::array<int, 8> roots, std::array<int, 4> arp, uint64_t seed) {
  return synth::lazy(name, 60.0 / bpm * 32, [=] { return track(bpm, roots, arp, seed); }, kMusicRate);
}

ClipRef matchTrack(int i) {
  static const ClipRef tracks[2] = {
      // "Ring Fever": minor, driving.
      lazyTrack("match-ring-fever", 132, {0, 0, -4, -4, -2, -2, -5, -7}, {0, 3, 7, 12}, 41),
      // "Beach Brawl": major, bouncy.
      lazyTrack("match-beach-brawl", 118, {3, 3, -2, -2, 0, 0, -4, -2}, {0, 4, 7, 4}, 43),
  };
  return tracks[i & 1];
}

ClipRef menuTrack() {
  // "Corner Talk": slower and brighter than the match tracks, for choosing at leisure.
  static const ClipRef menu = lazyTrack("menu-corner-talk", 104, {3, 3, 8, 8, 5, 5, 10, 10}, {0, 4, 7, 11}, 47);
  return menu;
}

}  // namespace ka::content::sounds
