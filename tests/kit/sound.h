#pragma once
// Sound as a listener measures it: a WAV file read back, its peak in dBFS, its loudness through
// the ear's weighting, where sounds begin, and how far one sample jumps from the line its
// neighbours draw (a click).

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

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

/// The ear's weighting for loudness at 48 kHz (ITU-R BS.1770's K filter: a shelf that lifts
/// what lies above 2 kHz by 4 dB and a high-pass that discounts the deepest bass).
inline std::vector<float> kWeighted(std::span<const float> s) {
  struct Biquad {
    double b0, b1, b2, a1, a2, z1 = 0, z2 = 0;
    double operator()(double x) {
      const double y = b0 * x + z1;
      z1 = b1 * x - a1 * y + z2;
      z2 = b2 * x - a2 * y;
      return y;
    }
  };
  Biquad shelf{1.53512485958697, -2.69169618940638, 1.19839281085285, -1.69065929318241, 0.73248077421585};
  Biquad highPass{1.0, -2.0, 1.0, -1.99004745483398, 0.99007225036621};
  std::vector<float> out(s.size());
  for (size_t i = 0; i < s.size(); ++i) out[i] = float(highPass(shelf(s[i])));
  return out;
}

/// Loudness of the weighted samples [from, to), in LUFS (-0.691 + 10 log10 of the mean square).
inline double loudness(std::span<const float> weighted, size_t from, size_t to) {
  to = std::min(to, weighted.size());
  if (from >= to) return -200;
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += double(weighted[i]) * weighted[i];
  const double ms = sum / double(to - from);
  return ms > 0 ? -0.691 + 10 * std::log10(ms) : -200;
}

/// The loudest stretch of `window` samples starting in [from, to), stepping by a hundredth of
/// it; past the end of the samples is silence.
inline double loudestWindow(std::span<const float> weighted, size_t from, size_t to, size_t window) {
  std::vector<double> sums(weighted.size() + 1, 0.0);
  for (size_t i = 0; i < weighted.size(); ++i) sums[i + 1] = sums[i] + double(weighted[i]) * weighted[i];
  double best = 0;
  const size_t step = std::max<size_t>(1, window / 100);
  for (size_t at = from; at < std::min(to, weighted.size()); at += step)
    best = std::max(best, sums[std::min(at + window, weighted.size())] - sums[at]);
  return best > 0 ? -0.691 + 10 * std::log10(best / double(window)) : -200;
}

/// Where sounds begin, in samples: a stretch of 2.5 ms at least 9 dB louder than the loudest of
/// the 25 ms before it, and above -50 dBFS. Beginnings closer than 30 ms count as one.
inline std::vector<size_t> onsets(std::span<const float> s, int rate) {
  const size_t hop = size_t(rate) / 400, look = 10;
  const std::vector<float> w = kWeighted(s);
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
