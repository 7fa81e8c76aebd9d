#pragma once
// Sound as a listener measures it: a WAV file read back, its peak in dBFS, its loudness and true
// peak as EBU R128 has them (libebur128), what a phone's speaker leaves of it, its offset, where
// sounds begin, and how far one sample jumps from the line its neighbours draw (a click).

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include <ebur128.h>

#include "kit/files.h"

namespace ka::test {

/// A 16-bit PCM WAV, its channels apart, in -1..1.
struct Wav {
  int rate = 0, channels = 0;
  std::vector<std::vector<float>> channel;
  std::string error;  ///< empty when it read well
  size_t frames() const { return channel.empty() ? 0 : channel[0].size(); }
  double seconds() const { return rate ? double(frames()) / rate : 0; }
};

inline Wav readWav(const std::filesystem::path& p) {
  Wav w;
  const std::string bytes = readFile(p);
  auto u16 = [&](size_t at) { return uint32_t(uint8_t(bytes[at])) | uint32_t(uint8_t(bytes[at + 1])) << 8; };
  auto u32 = [&](size_t at) { return u16(at) | u16(at + 2) << 16; };
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") || bytes.compare(8, 4, "WAVE")) {
    w.error = "not a RIFF WAVE file";
    return w;
  }
  int bits = 0;
  for (size_t at = 12; at + 8 <= bytes.size();) {
    const std::string id = bytes.substr(at, 4);
    const size_t size = u32(at + 4), body = at + 8;
    if (id == "fmt " && body + 16 <= bytes.size()) {
      if (u16(body) != 1) w.error = "not PCM";
      w.channels = int(u16(body + 2));
      w.rate = int(u32(body + 4));
      bits = int(u16(body + 14));
    } else if (id == "data") {
      if (bits != 16 || w.channels <= 0) {
        w.error = w.error.empty() ? "not 16-bit samples" : w.error;
        return w;
      }
      const size_t n = (std::min(size, bytes.size() - body)) / 2 / size_t(w.channels);
      w.channel.assign(size_t(w.channels), std::vector<float>(n));
      for (size_t i = 0; i < n; ++i)
        for (int c = 0; c < w.channels; ++c) {
          int16_t s = 0;
          std::memcpy(&s, &bytes[body + (i * size_t(w.channels) + size_t(c)) * 2], 2);
          w.channel[size_t(c)][i] = float(s) / 32768.0f;
        }
      if (size != n * 2 * size_t(w.channels)) w.error = "the header's length is not the data's";
      return w;
    }
    at = body + size + (size & 1);
  }
  w.error = "no data chunk";
  return w;
}

inline double dB(double ratio) { return ratio > 0 ? 20 * std::log10(ratio) : -200.0; }

/// The largest sample, in dB below full scale.
inline double peakDbfs(std::span<const float> s) {
  float peak = 0;
  for (float x : s) peak = std::max(peak, std::fabs(x));
  return dB(peak);
}

/// A recording as EBU R128 measures it (libebur128): integrated loudness (LUFS, gated), loudness
/// range (LU) and the true peak over all channels (dBTP, oversampled).
struct Loudness {
  double integrated = -200, range = 0, truePeak = -200;
};

inline Loudness measure(const Wav& w) {
  Loudness out;
  if (w.channels <= 0 || w.frames() == 0) return out;
  ebur128_state* st =
      ebur128_init(unsigned(w.channels), unsigned(w.rate), EBUR128_MODE_I | EBUR128_MODE_LRA | EBUR128_MODE_TRUE_PEAK);
  if (!st) return out;
  std::vector<float> frames(w.frames() * size_t(w.channels));
  for (size_t i = 0; i < w.frames(); ++i)
    for (size_t c = 0; c < size_t(w.channels); ++c) frames[i * size_t(w.channels) + c] = w.channel[c][i];
  ebur128_add_frames_float(st, frames.data(), w.frames());
  ebur128_loudness_global(st, &out.integrated);
  ebur128_loudness_range(st, &out.range);
  double peak = 0;
  for (unsigned c = 0; c < unsigned(w.channels); ++c) {
    double p = 0;
    ebur128_true_peak(st, c, &p);
    peak = std::max(peak, p);
  }
  out.truePeak = dB(peak);
  ebur128_destroy(&st);
  return out;
}

/// The meter keeps `ms` of history (it keeps 400 ms at the least).
inline bool windowFits(ebur128_state* st, unsigned long ms) {
  const int r = ebur128_set_max_window(st, ms);
  return r == EBUR128_SUCCESS || r == EBUR128_ERROR_NO_CHANGE;
}

/// Loudness of one channel's samples [from, to), in LUFS: the mean K-weighted power over the
/// stretch, ungated. The meter's history costs memory for its length, and Debian's libebur128
/// keeps a thousand times what it needs (a window of a 40-s recording asked for 15 GB, and a full
/// test run on a loaded machine lost the test to the kernel's out-of-memory killer): so the stretch
/// is measured 400 ms at a time, the filter running on across the blocks, and their energies
/// summed, which is the same mean power.
inline double loudness(std::span<const float> s, int rate, size_t from, size_t to) {
  to = std::min(to, s.size());
  if (from >= to || rate <= 0) return -200;
  constexpr unsigned long kBlockMs = 400;
  const size_t block = size_t(rate) * kBlockMs / 1000;
  ebur128_state* st = ebur128_init(1, unsigned(rate), EBUR128_MODE_M);
  if (!st || block == 0 || !windowFits(st, kBlockMs)) {
    if (st) ebur128_destroy(&st);
    return -200;
  }
  double energy = 0, frames = 0;
  for (size_t at = from; at < to; at += block) {
    const size_t n = std::min(block, to - at);
    ebur128_add_frames_float(st, s.data() + at, n);
    const unsigned long ms = (unsigned long)(n * 1000 / size_t(rate));
    if (ms == 0) break;  // under a millisecond left: the meter measures none of it
    const double measured = double(size_t(rate) * ms / 1000);
    double l = -HUGE_VAL;
    ebur128_loudness_window(st, ms, &l);
    if (std::isfinite(l)) energy += std::pow(10.0, (l + 0.691) / 10) * measured;
    frames += measured;
  }
  ebur128_destroy(&st);
  return energy > 0 && frames > 0 ? -0.691 + 10 * std::log10(energy / frames) : -200;
}

/// The loudest stretch of `window` samples (a whole number of milliseconds) starting in
/// [from, to), stepping by a twentieth of it; past the end of the samples is silence.
inline double loudestWindow(std::span<const float> s, int rate, size_t from, size_t to, size_t window) {
  const unsigned long ms = (unsigned long)(window * 1000 / size_t(std::max(rate, 1)));
  ebur128_state* st = ebur128_init(1, unsigned(rate), EBUR128_MODE_M);
  if (!st || ms == 0 || !windowFits(st, ms)) {
    if (st) ebur128_destroy(&st);
    return -200;
  }
  const size_t step = std::max<size_t>(1, window / 20);
  const std::vector<float> silence(step, 0.0f);
  double best = -200;
  // Fed from `from`: each stretch is read once its last sample is in.
  for (size_t at = from, fed = from; at < to; at += step) {
    for (; fed < at + window; fed += step) {
      const size_t n = fed < s.size() ? std::min(step, s.size() - fed) : 0;
      ebur128_add_frames_float(st, n ? s.data() + fed : silence.data(), n ? n : step);
      if (n && n < step) ebur128_add_frames_float(st, silence.data(), step - n);
    }
    double l = -HUGE_VAL;
    ebur128_loudness_window(st, ms, &l);
    if (std::isfinite(l)) best = std::max(best, l);
  }
  ebur128_destroy(&st);
  return best;
}

/// The recording through a high-pass (second order, Butterworth): what a phone's small speaker,
/// which plays little below `hz`, leaves of it.
inline Wav highPassed(const Wav& w, double hz) {
  Wav out = w;
  const double k = std::tan(3.14159265358979323846 * hz / w.rate), q = 0.7071067811865476;
  const double norm = 1 / (1 + k / q + k * k);
  const double b0 = norm, b1 = -2 * norm, b2 = norm, a1 = 2 * (k * k - 1) * norm, a2 = (1 - k / q + k * k) * norm;
  for (std::vector<float>& c : out.channel) {
    double z1 = 0, z2 = 0;
    for (float& x : c) {
      const double y = b0 * x + z1;
      z1 = b1 * x - a1 * y + z2;
      z2 = b2 * x - a2 * y;
      x = float(y);
    }
  }
  return out;
}

/// The offset a channel carries: its mean, in dBFS.
inline double dcDbfs(std::span<const float> s) {
  double sum = 0;
  for (float x : s) sum += x;
  return s.empty() ? -200 : dB(std::fabs(sum / double(s.size())));
}

/// Both channels' mean: what a mono speaker plays.
inline std::vector<float> mid(const Wav& w) {
  if (w.channels < 2) return w.channel.empty() ? std::vector<float>{} : w.channel[0];
  std::vector<float> out(w.frames());
  for (size_t i = 0; i < out.size(); ++i) out[i] = 0.5f * (w.channel[0][i] + w.channel[1][i]);
  return out;
}

/// Where sounds begin, in samples: a stretch of 2.5 ms at least 9 dB more powerful than the
/// loudest of the 25 ms before it, and above -50 dBFS, as heard with the bass tilted away (a
/// beginning is mostly its bright front). Beginnings closer than 30 ms count as one.
inline std::vector<size_t> onsets(std::span<const float> s, int rate) {
  const size_t hop = size_t(rate) / 400, look = 10;
  std::vector<float> w(s.size());
  for (size_t i = 0; i < s.size(); ++i) w[i] = s[i] - (i ? 0.95f * s[i - 1] : 0.0f);
  std::vector<double> level;
  for (size_t at = 0; at + hop <= w.size(); at += hop) {
    double sum = 0;
    for (size_t i = at; i < at + hop; ++i) sum += double(w[i]) * w[i];
    level.push_back(10 * std::log10(sum / double(hop) + 1e-20));
  }
  std::vector<size_t> out;
  for (size_t h = 0; h < level.size(); ++h) {
    double before = -200;
    for (size_t k = h >= look ? h - look : 0; k < h; ++k) before = std::max(before, level[k]);
    if (level[h] < -50 || level[h] < before + 9) continue;
    const size_t at = h * hop;
    if (out.empty() || at - out.back() > size_t(rate) * 3 / 100) out.push_back(at);
  }
  return out;
}

/// How far the step from sample `at - 1` to `at` exceeds the waveform's own slope about it (the
/// root mean square of its steps within 5 ms on either side), in dB. A sine's steepest step is
/// 3 dB over it; a note cut off mid-way, or a jump from one waveform to another, lies well above.
/// A step under -60 dBFS reads -200, whatever is around it.
inline double jumpOverSlope(std::span<const float> s, size_t at, int rate) {
  auto step = [&](size_t n) { return n >= 1 && n < s.size() ? double(s[n] - s[n - 1]) : 0.0; };
  const double here = std::fabs(step(at));
  if (here < 1e-3) return -200;
  const size_t reach = size_t(rate) / 200;
  double sum = 0;
  size_t count = 0;
  for (size_t n = at > reach ? at - reach : 1; n <= at + reach; ++n)
    if (n + 2 < at || n > at + 2) sum += step(n) * step(n), ++count;
  return dB(here / std::max(std::sqrt(sum / double(std::max<size_t>(count, 1))), 1e-6));
}

/// The largest step in [from, to) that cuts a sound off: a click (more than 6 dB over the
/// waveform's own slope about it, see jumpOverSlope()) after which the waveform at once moves
/// far less than before it (its steps in the millisecond after hold a quarter of the power of
/// those in the millisecond before), in dBFS; -200 when there is none. A sound that begins
/// sharply (a hit's crack) moves more after, and one that dies away (a hat) takes longer than
/// a millisecond: neither is a cut.
inline std::pair<double, size_t> worstCut(std::span<const float> s, size_t from, size_t to, int rate) {
  const size_t reach = size_t(rate) / 1000;
  auto power = [&](size_t a, size_t b) {
    double sum = 0;
    for (size_t i = std::max<size_t>(a, 1); i < std::min(b, s.size()); ++i) {
      const double d = double(s[i]) - s[i - 1];
      sum += d * d;
    }
    return sum;
  };
  std::pair<double, size_t> worst{-200, from};
  for (size_t n = std::max<size_t>(from, 1); n < std::min(to, s.size()); ++n) {
    const double step = dB(std::fabs(double(s[n]) - s[n - 1]));
    if (step <= worst.first || step < -60 || jumpOverSlope(s, n, rate) <= 6) continue;
    if (4 * power(n + 1, n + 1 + reach) < power(n > reach ? n - reach : 0, n)) worst = {step, n};
  }
  return worst;
}

/// The worst jumpOverSlope() of the samples [from, to), and where it is.
inline std::pair<double, size_t> worstJump(std::span<const float> s, size_t from, size_t to, int rate) {
  std::pair<double, size_t> worst{-200, from};
  for (size_t n = std::max<size_t>(from, 1); n < std::min(to, s.size()); ++n)
    if (const double j = jumpOverSlope(s, n, rate); j > worst.first) worst = {j, n};
  return worst;
}

/// Where in [from, to) the first `window` samples of `clip` best match the file, and how well:
/// the normalised correlation, 1 for the very waveform (whatever its volume), near 0 for
/// unrelated sound. Other sounds over it lower the figure, not the place. A `step` over 1 tries
/// every step-th place only: a rough search over a long stretch, to be narrowed with step 1.
struct Found {
  size_t at = 0;
  double match = 0;
};
inline Found findClip(std::span<const float> s, std::span<const float> clip, size_t from, size_t to, size_t window,
                      size_t step = 1) {
  window = std::min(window, clip.size());
  double clipEnergy = 0;
  for (size_t k = 0; k < window; ++k) clipEnergy += double(clip[k]) * clip[k];
  Found best;
  for (size_t at = from; at < to && at + window <= s.size(); at += std::max<size_t>(step, 1)) {
    double dot = 0, energy = 0;
    for (size_t k = 0; k < window; ++k) {
      dot += double(s[at + k]) * clip[k];
      energy += double(s[at + k]) * s[at + k];
    }
    const double m = energy > 0 && clipEnergy > 0 ? dot / std::sqrt(energy * clipEnergy) : 0;
    if (m > best.match) best = {at, m};
  }
  return best;
}

}  // namespace ka::test
