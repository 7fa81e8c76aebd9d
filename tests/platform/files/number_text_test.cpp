// The number text that builds without floating-point std::to_chars write into traces: it must be
// character for character what std::to_chars writes, or traces of the same match would differ
// between builds.

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "platform/files/number_text.h"

namespace ka {
namespace {

template <class T>
std::string reference(T v) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

TEST(ShortestText, WritesWhatToCharsWrites) {
  const double doubles[] = {1,
                            -1,
                            0.1,
                            0.5,
                            1.0 / 3,
                            2.0 / 3,
                            100,
                            1000,
                            1e5,
                            123000,
                            1234567,
                            1e15,
                            1e16,
                            1e17,
                            1e21,
                            1e22,
                            1e23,
                            1e-4,
                            1e-5,
                            0.000123,
                            5e-324,
                            std::numeric_limits<double>::max(),
                            std::numeric_limits<double>::min(),
                            0.016666666666666666,
                            29.983333333333334,
                            -0.0,
                            0.0,
                            9007199254740993.0,
                            123456789012345678.0};
  for (double d : doubles) EXPECT_EQ(shortestText(d), reference(d)) << reference(d);
  const float floats[] = {1,    -8,   0.1f,       12.8f,   -7.7f,  2.7319312f, 11.707127f, 1e-3f, 1e-5f,
                          1e7f, 1e8f, 16777216.f, 3.4e38f, 1e-45f, 0.25f,      123456.7f,  -0.0f};
  for (float f : floats) EXPECT_EQ(shortestText(f), reference(f)) << reference(f);

  // And across every magnitude a trace or a store can hold.
  std::mt19937_64 rng(7);
  for (int i = 0; i < 20000; ++i) {
    uint64_t bits = rng();
    double d;
    std::memcpy(&d, &bits, sizeof d);
    if (std::isfinite(d)) {
      ASSERT_EQ(shortestText(d), reference(d)) << reference(d);
    }
    const uint32_t fbits = uint32_t(bits >> 17);
    float f;
    std::memcpy(&f, &fbits, sizeof f);
    if (std::isfinite(f)) {
      ASSERT_EQ(shortestText(f), reference(f)) << reference(f);
    }
    const float small = std::ldexp(float(bits % 100000) / 1000.0f, int(bits % 40) - 20);
    ASSERT_EQ(shortestText(small), reference(small)) << reference(small);
  }
}

}  // namespace
}  // namespace ka
