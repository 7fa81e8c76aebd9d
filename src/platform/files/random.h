#pragma once
// The game's random numbers: one small generator of our own, the same sequence on every platform.

#include <array>
#include <cstdint>

namespace ka {

/// xoshiro256** seeded through splitmix64. A seed fully decides the sequence, so a run started
/// with the same seed and the same input plays the same match.
class Random {
 public:
  explicit Random(uint64_t seed) { reseed(seed); }
  /// Starts the sequence of `seed` over.
  void reseed(uint64_t seed);
  /// 32 uniformly distributed bits.
  uint32_t next();
  /// Uniform in [lo, hiExclusive), without modulo bias; lo when hiExclusive <= lo.
  int range(int lo, int hiExclusive);
  /// Uniform in [lo, hi], both ends reachable; lo when hi <= lo or either end is not finite.
  float range(float lo, float hi);
  /// A seed that differs from run to run, for runs started without one.
  static uint64_t seedFromClock();

 private:
  uint64_t next64();
  std::array<uint64_t, 4> s_{};
};

}  // namespace ka
