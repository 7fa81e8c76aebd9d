#include "platform/files/random.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace ka {
namespace {

uint64_t splitmix64(uint64_t& state) {
  uint64_t z = (state += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

constexpr uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

void Random::reseed(uint64_t seed) {
  // splitmix64 never yields four zero words in a row, so xoshiro's all-zero state cannot occur.
  for (auto& word : s_) word = splitmix64(seed);
}

uint64_t Random::next64() {
  const uint64_t result = rotl(s_[1] * 5, 7) * 9;
  const uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 45);
  return result;
}

// The high bits of xoshiro256** are its best ones.
uint32_t Random::next() { return uint32_t(next64() >> 32); }

int Random::range(int lo, int hiExclusive) {
  if (hiExclusive <= lo) return lo;
  // The span of two ints always fits in 32 unsigned bits.
  const uint32_t span = uint32_t(int64_t(hiExclusive) - int64_t(lo));
  // Lemire's multiply-and-reject: the low word below `threshold` marks the draws that would
  // make some results more likely than others.
  uint64_t m = uint64_t(next()) * span;
  if (uint32_t(m) < span) {
    const uint32_t threshold = uint32_t(-span) % span;
    while (uint32_t(m) < threshold) m = uint64_t(next()) * span;
  }
  return int(int64_t(lo) + int64_t(m >> 32));
}

float Random::range(float lo, float hi) {
  if (!(hi > lo) || !std::isfinite(lo) || !std::isfinite(hi)) return lo;
  // 2^24 + 1 evenly spaced steps from 0 to 1 inclusive: as fine as a float's mantissa near 1.
  constexpr int kSteps = 1 << 24;
  const int step = range(0, kSteps + 1);
  if (step == kSteps) return hi;
  const float t = float(step) / float(kSteps);
  // Weighted sum rather than lo + (hi - lo) * t, which overflows for ranges wider than FLT_MAX.
  return std::clamp(lo * (1.0f - t) + hi * t, lo, hi);
}

uint64_t Random::seedFromClock() {
  const auto wall = uint64_t(std::chrono::system_clock::now().time_since_epoch().count());
  const auto mono = uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
  uint64_t mixed = wall ^ rotl(mono, 32);
  return splitmix64(mixed);
}

}  // namespace ka
