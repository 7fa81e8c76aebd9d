#include "platform/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace ka::synth {
namespace {

constexpr double kTau = 6.283185307179586476925;

/// The fractional part of a phase, 0..1, for negative phases too.
double wrap(double phase) { return phase - std::floor(phase); }

}  // namespace

float sine(double phase) { return float(std::sin(kTau * wrap(phase))); }

float square(double phase, double duty) { return wrap(phase) < std::clamp(duty, 0.0, 1.0) ? 1.0f : -1.0f; }

float triangle(double phase) {
  const double p = wrap(phase);
  return float(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
}

float saw(double phase) { return float(2 * wrap(phase) - 1); }

double sweepPhase(double t, double fromHz, double toHz, double seconds) {
  if (t <= 0) return fromHz * t;
  if (seconds <= 0) return toHz * t;
  if (fromHz == toHz) return fromHz * t;
  const double glideEnd = std::min(t, seconds), after = t - glideEnd;
  if (fromHz <= 0 || toHz <= 0) {
    // No ratio to glide by through zero: a straight line in frequency instead.
    return fromHz * glideEnd + (toHz - fromHz) * glideEnd * glideEnd / (2 * seconds) + toHz * after;
  }
  // Integral of f(t) = from * ratio^(t / seconds).
  const double lnRatio = std::log(toHz / fromHz);
  const double glide = fromHz * seconds / lnRatio;
  return glide * (std::exp(lnRatio * glideEnd / seconds) - 1) + toHz * after;
}

float decay(double t, double halfLife) {
  if (t <= 0) return 1;
  if (halfLife <= 0) return 0;
  return float(std::exp2(-t / halfLife));
}

float attackDecay(double t, double attack, double halfLife) {
  if (t < 0) return 0;
  if (t < attack) return float(t / attack);
  return decay(t - std::max(attack, 0.0), halfLife);
}

float adsr(double t, double attack, double decaySeconds, float sustain, double held, double release) {
  const auto level = [&](double at) -> double {
    if (at < 0) return 0;
    if (at < attack) return at / attack;
    at -= std::max(attack, 0.0);
    if (at < decaySeconds) return 1 + (sustain - 1) * (at / decaySeconds);
    return sustain;
  };
  if (t < held) return float(level(t));
  if (t >= held + release) return 0;
  return float(level(held) * (1 - (t - held) / release));
}

float Noise::operator()() {
  // A signed 32-bit draw spans -2^31 .. 2^31 - 1, so the result lies in -1 .. just under 1.
  return float(double(int32_t(rng_.next())) / 2147483648.0);
}

LowPass::LowPass(double cutoffHz, int rate)
    : a_(rate > 0 && cutoffHz > 0 ? float(1 - std::exp(-kTau * cutoffHz / rate)) : 1.0f) {}

float LowPass::operator()(float x) {
  y_ += a_ * (x - y_);
  return y_;
}

HighPass::HighPass(double cutoffHz, int rate)
    : a_(rate > 0 && cutoffHz > 0 ? float(std::exp(-kTau * cutoffHz / rate)) : 1.0f) {}

float HighPass::operator()(float x) {
  y_ = a_ * (y_ + x - x_);
  x_ = x;
  return y_;
}

float BandPass::operator()(float x, double hz) {
  // The state-variable filter in its trapezoidal form: stable for any centre below Nyquist.
  if (hz != hz_) {
    hz_ = hz;
    g_ = std::tan(kTau / 2 * std::clamp(hz, 10.0, 0.45 * rate_) / rate_);
  }
  const double g = g_;
  const double k = 1 / q_;
  const double high = (x - (k + g) * band_ - low_) / (1 + g * (k + g));
  const double band = g * high + band_;
  const double low = g * band + low_;
  band_ = g * high + band;
  low_ = g * band + low;
  return float(band * k);
}

size_t frameCount(double seconds, int rate) {
  if (rate <= 0 || !(seconds > 0)) return 0;
  return size_t(std::llround(seconds * rate));
}

std::vector<float> render(double seconds, const std::function<float(double t)>& sampleFn, int rate) {
  return rendering(seconds, sampleFn, rate).finish();
}

Making rendering(double seconds, std::function<float(double t)> sampleFn, int rate, size_t weight) {
  const size_t count = frameCount(seconds, rate);
  std::vector<float> samples(count);
  for (size_t at = 0; at < count; at += kMakingPiece) {
    const size_t end = std::min(count, at + kMakingPiece);
    for (size_t i = at; i < end; ++i) samples[i] = sampleFn(double(i) / rate);
    co_yield (end - at) * weight;
  }
  co_return samples;
}

void lowPass(std::vector<float>& samples, double cutoffHz, int rate) {
  LowPass filter(cutoffHz, rate);
  for (float& s : samples) s = filter(s);
}

void highPass(std::vector<float>& samples, double cutoffHz, int rate, size_t stride, size_t offset) {
  highPassing(samples, cutoffHz, rate, stride, offset).finish();
}

Making highPassing(std::vector<float>& samples, double cutoffHz, int rate, size_t stride, size_t offset) {
  HighPass filter(cutoffHz, rate);
  stride = std::max<size_t>(stride, 1);
  const size_t piece = kMakingPiece * stride;
  for (size_t at = offset; at < samples.size(); at += piece) {
    const size_t end = std::min(samples.size(), at + piece);
    for (size_t i = at; i < end; i += stride) samples[i] = filter(samples[i]);
    co_yield (end - at) / stride / kFilterShare;
  }
  co_return {};
}

void normalize(std::vector<float>& samples, float peak) { normalizing(samples, peak).finish(); }

Making normalizing(std::vector<float>& samples, float peak) {
  float loudest = 0;
  for (size_t at = 0; at < samples.size(); at += kMakingPiece) {
    const size_t end = std::min(samples.size(), at + kMakingPiece);
    for (size_t i = at; i < end; ++i) loudest = std::max(loudest, std::fabs(samples[i]));
    co_yield (end - at) / kPassShare;
  }
  if (!(loudest > 0) || !std::isfinite(loudest)) co_return {};
  const float gain = std::clamp(peak, 0.0f, 1.0f) / loudest;
  for (size_t at = 0; at < samples.size(); at += kMakingPiece) {
    const size_t end = std::min(samples.size(), at + kMakingPiece);
    for (size_t i = at; i < end; ++i) samples[i] *= gain;
    co_yield (end - at) / kPassShare;
  }
  co_return {};
}

void fadeOut(std::vector<float>& samples, double seconds, int rate) {
  const auto n = std::min(samples.size(), size_t(std::max(0.0, seconds * std::max(rate, 0))));
  for (size_t i = 0; i < n; ++i) samples[samples.size() - 1 - i] *= float(i) / float(n);
}

void mixInto(std::vector<float>& into, std::span<const float> add, float gain, size_t offset) {
  mixing(into, add, gain, offset).finish();
}

Making mixing(std::vector<float>& into, std::span<const float> add, float gain, size_t offset) {
  if (into.size() < offset + add.size()) into.resize(offset + add.size(), 0.0f);
  for (size_t at = 0; at < add.size(); at += kMakingPiece) {
    const size_t end = std::min(add.size(), at + kMakingPiece);
    for (size_t i = at; i < end; ++i) into[offset + i] += gain * add[i];
    co_yield (end - at) / kPassShare;
  }
  co_return {};
}

ClipRef clip(std::string name, std::vector<float> samples, int rate) {
  for (float& s : samples) s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
  auto made = std::make_shared<SoundClip>();
  made->name = std::move(name);
  made->sampleRate = rate > 0 ? rate : kSampleRate;
  made->samples = std::move(samples);
  return made;
}

ClipRef make(std::string name, double seconds, const std::function<float(double t)>& sampleFn, int rate) {
  return clip(std::move(name), render(seconds, sampleFn, rate), rate);
}

namespace {

/// A recipe that makes its samples in one go, as a Making of one piece as long as they are.
Making whole(std::function<std::vector<float>()> make) {
  std::vector<float> s = make();
  co_yield s.size();
  co_return s;
}

}  // namespace

ClipRef lazy(std::string name, double seconds, std::function<std::vector<float>()> make, int rate) {
  return lazy(std::move(name), seconds, std::function<Making()>([make = std::move(make)] { return whole(make); }),
              rate);
}

ClipRef lazy(std::string name, double seconds, std::function<Making()> make, int rate) {
  auto clip = std::make_shared<SoundClip>();
  clip->name = std::move(name);
  clip->sampleRate = rate > 0 ? rate : kSampleRate;
  clip->recipe = std::move(make);
  clip->recipeFrames = frameCount(seconds, clip->sampleRate);
  return clip;
}

ClipRef lazyStereo(std::string name, double seconds, std::function<std::vector<float>()> make, int rate) {
  return lazyStereo(std::move(name), seconds, std::function<Making()>([make = std::move(make)] { return whole(make); }),
                    rate);
}

ClipRef lazyStereo(std::string name, double seconds, std::function<Making()> make, int rate) {
  auto clip = std::const_pointer_cast<SoundClip>(lazy(std::move(name), seconds, std::move(make), rate));
  clip->channels = 2;
  return clip;
}

std::vector<float> interleave(const std::vector<float>& left, const std::vector<float>& right) {
  return interleaving(left, right).finish();
}

Making growing(std::vector<float>& samples, size_t count) {
  samples.reserve(count);
  while (samples.size() < count) {
    const size_t was = samples.size();
    samples.resize(std::min(count, was + 8 * kMakingPiece), 0.0f);
    co_yield (samples.size() - was) / kPassShare;
  }
  co_return {};
}

Making interleaving(const std::vector<float>& left, const std::vector<float>& right) {
  std::vector<float> out;
  co_await growing(out, 2 * std::max(left.size(), right.size()));
  for (size_t side = 0; side < 2; ++side) {
    const std::vector<float>& in = side == 0 ? left : right;
    for (size_t at = 0; at < in.size(); at += kMakingPiece) {
      const size_t end = std::min(in.size(), at + kMakingPiece);
      for (size_t i = at; i < end; ++i) out[2 * i + side] = in[i];
      co_yield (end - at) / kPassShare;
    }
  }
  co_return out;
}

ClipRef pitched(const ClipRef& base, double ratio, std::string name) {
  auto clip = std::make_shared<SoundClip>();
  clip->name = std::move(name);
  clip->channels = base->channels;
  clip->sampleRate = int(std::lround(base->sampleRate * (ratio > 0 ? ratio : 1)));
  clip->source = base;
  return clip;
}

ClipRef clickClip() {
  constexpr double kLength = 0.04;
  Noise noise(0xc11c);
  LowPass soften(5000);
  std::vector<float> samples = render(kLength, [&](double t) {
    // A bright tick falling a little in pitch, so it reads as a press rather than a beep;
    const float tick = sine(sweepPhase(t, 2600, 1600, 0.015)) * attackDecay(t, 0.0008, 0.004);
    // a rounder body under it, so it is not thin;
    const float body = 0.5f * sine(sweepPhase(t, 900, 520, 0.02)) * attackDecay(t, 0.001, 0.007);
    // and the contact itself: a breath of noise, filtered so it is crisp but not hissing.
    const float contact = 0.6f * soften(noise()) * attackDecay(t, 0.0003, 0.0018);
    return tick + body + contact;
  });
  fadeOut(samples, 0.006);
  normalize(samples, 0.33f);
  return clip("click", std::move(samples));
}

}  // namespace ka::synth
