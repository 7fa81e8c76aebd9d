#pragma once
// Building blocks for the game's sounds, made by code at start-up rather than loaded from files.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/files/random.h"

namespace ka::synth {

/// Samples per second of the clips the game makes: the rate phones' audio runs at, so an effect
/// plays as made.
constexpr int kSampleRate = 48000;

/// Oscillators, -1..1. The phase is in cycles (1 = one period), so a sweep is just a phase that
/// runs faster or slower.
float sine(double phase);
/// `duty` is the share of each period spent high, 0..1.
float square(double phase, double duty = 0.5);
float triangle(double phase);
float saw(double phase);

/// Phase (cycles) at `t` seconds of a tone gliding exponentially from `fromHz` to `toHz` over
/// `seconds`, then holding `toHz`. Exponential, because the ear hears pitch as ratios (a glide
/// from or to 0 Hz, which has no ratio, is linear instead).
double sweepPhase(double t, double fromHz, double toHz, double seconds);

/// Envelopes, 0..1, of time `t` in seconds from the sound's start.
/// 1 at t = 0, halving every `halfLife` seconds.
float decay(double t, double halfLife);
/// A straight rise to 1 over `attack` seconds, then decay() from there.
float attackDecay(double t, double attack, double halfLife);
/// Attack to 1, decay to `sustain`, held until `held` seconds, then a straight release to 0.
float adsr(double t, double attack, double decaySeconds, float sustain, double held, double release);

/// White noise, -1..1, the same for the same seed.
class Noise {
 public:
  explicit Noise(uint64_t seed = 1) : rng_(seed) {}
  float operator()();

 private:
  Random rng_;
};

/// One-pole low-pass filter: smooths away what lies well above the cutoff.
class LowPass {
 public:
  explicit LowPass(double cutoffHz, int rate = kSampleRate);
  float operator()(float x);

 private:
  float a_;
  float y_ = 0;
};

/// A band-pass filter whose centre may move from one sample to the next (a sweep through noise
/// is a whoosh; three of them on a buzz are a voice). `q` above 1 narrows the band.
class BandPass {
 public:
  explicit BandPass(double q = 1, int rate = kSampleRate) : q_(q > 0 ? q : 1), rate_(rate > 0 ? rate : kSampleRate) {}
  float operator()(float x, double hz);

 private:
  double q_;
  int rate_;
  double low_ = 0, band_ = 0;
  double hz_ = -1, g_ = 0;  // the last centre, and its coefficient (a tangent: worth keeping)
};

/// One-pole high-pass filter: takes away what lies well below the cutoff (at a few hertz, the
/// offset a low-passed pulse wave carries, which would make every stop a click).
class HighPass {
 public:
  explicit HighPass(double cutoffHz, int rate = kSampleRate);
  float operator()(float x);

 private:
  float a_;
  float x_ = 0, y_ = 0;
};

/// A phase that accumulates: each call moves it on by one sample at `hz`, so a pitch that changes
/// as it goes (a warble, a climb) glides without a jump.
class Phase {
 public:
  explicit Phase(int rate = kSampleRate) : rate_(rate > 0 ? rate : kSampleRate) {}
  /// The phase (cycles) at this sample, then on by one sample at `hz`.
  double operator()(double hz) {
    const double now = phase_;
    phase_ += hz / rate_;
    phase_ -= std::floor(phase_);
    return now;
  }

 private:
  int rate_;
  double phase_ = 0;
};

/// `seconds` of `sampleFn(t)`, called in order of time (so it may keep state).
std::vector<float> render(double seconds, const std::function<float(double t)>& sampleFn, int rate = kSampleRate);
/// render(), normalize(), highPass(), mixInto() and interleave() a piece at a time, for a recipe
/// made between frames (see Making): each gives the same samples as its whole form, which is made
/// of it. Those that change samples in place change the caller's: await them at once.
/// A sample of rendering() counts as `weight` of Making's work: more for a sound whose every
/// sample costs several times an instrument's (a crowd's voice through three moving band-passes).
Making rendering(double seconds, std::function<float(double t)> sampleFn, int rate = kSampleRate, size_t weight = 1);
Making normalizing(std::vector<float>& samples, float peak);
Making highPassing(std::vector<float>& samples, double cutoffHz, int rate = kSampleRate, size_t stride = 1,
                   size_t offset = 0);
Making mixing(std::vector<float>& into, std::span<const float> add, float gain = 1, size_t offset = 0);
Making interleaving(const std::vector<float>& left, const std::vector<float>& right);
/// `samples` grown to `count` with silence, a piece at a time: a long track's is megabytes to write.
Making growing(std::vector<float>& samples, size_t count);
void lowPass(std::vector<float>& samples, double cutoffHz, int rate = kSampleRate);
/// Every `stride`-th sample from `offset` through a HighPass (a channel of interleaved samples).
void highPass(std::vector<float>& samples, double cutoffHz, int rate = kSampleRate, size_t stride = 1,
              size_t offset = 0);
/// Scales the samples so the loudest one is `peak` (0..1); silence stays silent.
void normalize(std::vector<float>& samples, float peak);
/// A straight fade to 0 over the last `seconds`, so a clip never ends on a jump.
void fadeOut(std::vector<float>& samples, double seconds, int rate = kSampleRate);
/// Adds `gain` × `add` into `into` starting `offset` samples in, growing `into` as needed.
void mixInto(std::vector<float>& into, std::span<const float> add, float gain = 1, size_t offset = 0);

/// A finished clip. Samples that are not finite become 0 and all are held within -1..1, a last
/// guard only: sounds are meant to be normalised to their level first.
ClipRef clip(std::string name, std::vector<float> samples, int rate = kSampleRate);
/// How many samples render() makes for `seconds` at `rate`.
size_t frameCount(double seconds, int rate = kSampleRate);
/// A clip made on first need by `make`, which must return frameCount(seconds, rate) samples (more
/// are cut, fewer padded with silence); nothing is made until a backend asks for the samples.
ClipRef lazy(std::string name, double seconds, std::function<std::vector<float>()> make, int rate = kSampleRate);
/// The same, made a piece at a time (see Making).
ClipRef lazy(std::string name, double seconds, std::function<Making()> make, int rate = kSampleRate);
/// A lazy() clip of two channels: `make` returns frameCount(seconds, rate) frames, left and right
/// interleaved.
ClipRef lazyStereo(std::string name, double seconds, std::function<std::vector<float>()> make, int rate = kSampleRate);
ClipRef lazyStereo(std::string name, double seconds, std::function<Making()> make, int rate = kSampleRate);
/// Left and right, as lazyStereo() wants them.
std::vector<float> interleave(const std::vector<float>& left, const std::vector<float>& right);
/// `base` played `ratio` times as fast: higher (or lower) by that ratio, and shorter (or longer).
/// Its samples are the base's own, made once for both.
ClipRef pitched(const ClipRef& base, double ratio, std::string name);
/// render() and clip() in one.
ClipRef make(std::string name, double seconds, const std::function<float(double t)>& sampleFn, int rate = kSampleRate);

/// The interface's click: about 40 ms, a short bright tick over a soft body, peak 0.33 (short
/// as it is, that sounds about as loud as a swing, well under a hit).
ClipRef clickClip();

}  // namespace ka::synth
