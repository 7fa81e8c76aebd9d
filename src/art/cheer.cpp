// The crowd: the roar that greets a win, the "ooh" when a punch lands, and the murmur of the
// stands under a whole match. Each is made of many voices spread across the stands, left to
// right, so the crowd sounds wide around the ring.

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "art/sounds.h"
#include "platform/audio/synth.h"
#include "platform/files/random.h"

namespace ka::content::sounds {

namespace {

constexpr double kCheerSeconds = 2.8;
constexpr int kShouts = 22, kClaps = 46;

/// Both sides of the stands.
struct Stereo {
  std::vector<float> left, right;
  explicit Stereo(double seconds) : left(synth::frameCount(seconds), 0.0f), right(left) {}
  /// Adds `s` at `offset` seconds, placed at `pan` (-1 left .. 1 right, the far side fading away).
  void add(const std::vector<float>& s, float gain, double offset, float pan) {
    const PanGains g = panGains(pan);
    synth::mixInto(left, s, gain * g.left, synth::frameCount(offset));
    synth::mixInto(right, s, gain * g.right, synth::frameCount(offset));
  }
  Making finish(double seconds, float peak, double fade) {
    left.resize(synth::frameCount(seconds));
    right.resize(left.size());
    std::vector<float> both = co_await synth::interleaving(left, right);
    co_await synth::highPassing(both, 30, synth::kSampleRate, 2, 0);
    co_await synth::highPassing(both, 30, synth::kSampleRate, 2, 1);
    co_await synth::normalizing(both, peak);
    if (fade > 0) {
      const size_t n = std::min(left.size(), synth::frameCount(fade));
      for (size_t i = 0; i < n; ++i) {
        const float k = float(i) / float(n);
        both[both.size() - 2 - 2 * i] *= k;
        both[both.size() - 1 - 2 * i] *= k;
      }
    }
    co_return both;
  }
};

/// The mouth of a crowd member: three vowel bands over a buzz, so a sawtooth sings "ah" or "oh".
struct Mouth {
  std::array<synth::BandPass, 3> band{synth::BandPass(6), synth::BandPass(8), synth::BandPass(9)};
  std::array<double, 3> hz;
  float operator()(float x) { return band[0](x, hz[0]) + 0.6f * band[1](x, hz[1]) + 0.3f * band[2](x, hz[2]); }
};

/// What a sample through a Mouth costs, in an instrument's samples (see synth::rendering).
constexpr size_t kMouthWeight = 3;

/// The swell of the whole crowd: up in a quarter of a second, holding, then dying away.
float swell(double t) { return synth::adsr(t, 0.25, 0.4, 0.75f, 1.5, kCheerSeconds - 1.5); }

/// A voice of the crowd: `pitch(t)` in hertz, sung through `mouth`, shaped by `envelope(t)`.
template <typename PitchFn, typename EnvFn>
Making voice(double length, Mouth mouth, synth::Noise& noise, PitchFn pitch, EnvFn envelope) {
  synth::Phase phase;
  co_return co_await synth::rendering(
      length,
      [&](double t) {
        const float buzz = synth::saw(phase(pitch(t))) + 0.2f * noise();
        return envelope(t) * mouth(buzz);
      },
      synth::kSampleRate, kMouthWeight);
}

/// One member's "hey!" or "woo!": a pitch that climbs and wavers, in and out.
Making addShout(Stereo& out, Random& rng, synth::Noise& noise) {
  const double start = rng.range(0.0f, 1.1f), length = rng.range(0.45f, 1.4f);
  const double pitch = rng.range(170.0f, 420.0f), climb = rng.range(1.05f, 1.5f), wobble = rng.range(4.0f, 7.0f);
  const float pan = rng.range(-0.9f, 0.9f);
  Mouth mouth{.hz = {rng.range(600.0f, 850.0f), rng.range(1000.0f, 1500.0f), rng.range(2400.0f, 2900.0f)}};
  synth::Phase waver;
  const std::vector<float> shout = co_await voice(
      length, mouth, noise,
      [&](double t) {
        return pitch * (1 + (climb - 1) * std::min(1.0, t / 0.25)) * (1 + 0.02 * synth::sine(waver(wobble)));
      },
      [&](double t) { return synth::adsr(t, 0.04, 0.1, 0.7f, length - 0.25, 0.25); });
  out.add(shout, 0.5f, start, pan);
  co_return {};
}

void addClap(Stereo& out, Random& rng, synth::Noise& noise, double from, double to, float gain) {
  synth::BandPass tone(1.2);
  const double hz = rng.range(900.0f, 1800.0f);
  const std::vector<float> clap =
      synth::render(0.03, [&](double t) { return tone(noise(), hz) * synth::attackDecay(t, 0.0005, 0.005); });
  out.add(clap, gain * rng.range(0.5f, 1.0f), rng.range(float(from), float(to)), rng.range(-1.0f, 1.0f));
}

/// Breath of many voices through a wide vowel, moving slowly as a crowd does: one side's.
Making roar(double seconds, uint64_t seed, double drift, std::function<float(double)> level) {
  synth::Noise noise(seed);
  Mouth mouth{.hz = {700, 1200, 2600}};
  mouth.band = {synth::BandPass(1.5), synth::BandPass(2), synth::BandPass(2)};
  synth::Phase slow;
  co_return co_await synth::rendering(
      seconds,
      [&](double t) {
        mouth.hz[0] = 700 + 120 * synth::sine(slow(drift));
        return level(t) * mouth(noise());
      },
      synth::kSampleRate, kMouthWeight);
}

/// The roar that greets a win.
Making cheering() {
  Random rng(0xc4ee7);
  synth::Noise noise(31);
  Stereo s(kCheerSeconds);
  s.add(co_await roar(kCheerSeconds, 31, 0.7, [](double t) { return 1.6f * swell(t); }), 1, 0, -1);
  s.add(co_await roar(kCheerSeconds, 32, 0.6, [](double t) { return 1.6f * swell(t); }), 1, 0, 1);
  for (int i = 0; i < kShouts; ++i) co_await addShout(s, rng, noise);
  for (int i = 0; i < kClaps; ++i) addClap(s, rng, noise, 0.15, 2.2, 1);
  co_return co_await s.finish(kCheerSeconds, 0.34f, 0.3);
}

}  // namespace

ClipRef cheer() {
  static const ClipRef clip = synth::lazyStereo("cheer", kCheerSeconds, std::function<Making()>(cheering));
  return clip;
}

namespace {

constexpr double kOohSeconds = 1.1;

/// The stands' "ooh!" as a punch lands: a dozen voices catching their breath together, each
/// falling in pitch, some a moment late.
Making ooh(uint64_t seed) {
  Random rng(seed);
  synth::Noise noise(seed * 7 + 1);
  Stereo s(kOohSeconds);
  for (int i = 0; i < 12; ++i) {
    const double start = rng.range(0.03f, 0.12f), length = rng.range(0.55f, 0.9f);
    const double pitch = rng.range(160.0f, 330.0f), fall = rng.range(0.7f, 0.85f);
    Mouth mouth{.hz = {rng.range(380.0f, 520.0f), rng.range(800.0f, 1000.0f), rng.range(2300.0f, 2600.0f)}};
    const std::vector<float> v = co_await voice(
        length, mouth, noise, [&](double t) { return pitch * (1 + (fall - 1) * std::min(1.0, t / length)); },
        [&](double t) { return synth::adsr(t, 0.06, 0.15, 0.6f, length - 0.3, 0.3); });
    s.add(v, 0.5f, start, rng.range(-0.9f, 0.9f));
  }
  s.add(co_await roar(kOohSeconds, seed + 3, 1,
                      [](double t) { return 0.5f * synth::adsr(t, 0.08, 0.2, 0.5f, 0.6, 0.4); }),
        1, 0, -0.6f);
  s.add(co_await roar(kOohSeconds, seed + 4, 1,
                      [](double t) { return 0.5f * synth::adsr(t, 0.08, 0.2, 0.5f, 0.6, 0.4); }),
        1, 0, 0.6f);
  co_return co_await s.finish(kOohSeconds, 0.2f, 0.15);
}

constexpr double kBedSeconds = 9.0, kBedSeam = 1.5;

/// The murmur of the stands, going round without a seam: the last stretch is made past the end
/// and laid over the beginning, fading one into the other.
Making bed() {
  const double made = kBedSeconds + kBedSeam;
  Random rng(0xbed);
  synth::Noise noise(41);
  Stereo s(made);
  const auto murmur = [](double t) {
    return 0.5f + 0.12f * synth::sine(t * 0.23) + 0.08f * synth::sine(t * 0.61 + 0.3);
  };
  s.add(co_await roar(made, 43, 0.3, murmur), 1, 0, -1);
  s.add(co_await roar(made, 44, 0.37, murmur), 1, 0, 1);
  // Now and then a clap or a call somewhere in the stands.
  for (int i = 0; i < 30; ++i) addClap(s, rng, noise, 0, made - 0.1, 0.35f);
  for (int i = 0; i < 6; ++i) {
    const double at = rng.range(0.2f, float(made - 1.5)), length = rng.range(0.4f, 0.9f),
                 pitch = rng.range(180.0f, 360.0f);
    Mouth mouth{.hz = {rng.range(600.0f, 850.0f), rng.range(1000.0f, 1500.0f), rng.range(2400.0f, 2900.0f)}};
    const std::vector<float> v = co_await voice(
        length, mouth, noise, [&](double) { return pitch; },
        [&](double t) { return 0.25f * synth::adsr(t, 0.05, 0.1, 0.7f, length - 0.2, 0.2); });
    s.add(v, 1, at, rng.range(-1.0f, 1.0f));
  }
  const size_t n = synth::frameCount(kBedSeconds), seam = synth::frameCount(kBedSeam);
  for (int side = 0; side < 2; ++side) {
    std::vector<float>& x = side == 0 ? s.left : s.right;
    for (size_t from = 0; from < seam; from += kMakingPiece) {
      for (size_t i = from; i < std::min(seam, from + kMakingPiece); ++i) {
        // Equal power: the murmur's level holds through the seam.
        const double k = double(i) / double(seam);
        x[i] = float(x[i] * std::sin(k * 1.5707963) + x[n + i] * std::cos(k * 1.5707963));
      }
      co_yield kMakingPiece;
    }
  }
  co_return co_await s.finish(kBedSeconds, 0.075f, 0);
}

}  // namespace

const std::vector<ClipRef>& oohs() {
  static const std::vector<ClipRef> all = [] {
    std::vector<ClipRef> out;
    for (uint64_t k = 0; k < 3; ++k)
      out.push_back(synth::lazyStereo("ooh-" + std::to_string(k), kOohSeconds,
                                      std::function<Making()>([k] { return ooh(0x00a + k); })));
    return out;
  }();
  return all;
}

ClipRef crowdBed() {
  static const ClipRef clip = synth::lazyStereo("crowd", kBedSeconds, std::function<Making()>(bed));
  return clip;
}

}  // namespace ka::content::sounds
