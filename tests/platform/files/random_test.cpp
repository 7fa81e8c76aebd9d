#include "platform/files/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <set>
#include <vector>

namespace ka {
namespace {

std::vector<uint32_t> draws(Random& r, int n) {
  std::vector<uint32_t> out;
  for (int i = 0; i < n; ++i) out.push_back(r.next());
  return out;
}

TEST(Random, SequenceIsFixedBySeedOnEveryPlatform) {
  // Replays depend on these exact numbers: xoshiro256** seeded by splitmix64.
  Random zero(0), answer(42);
  EXPECT_EQ(draws(zero, 4), (std::vector<uint32_t>{0x99ec5f36, 0xbf6e1f78, 0x1a5f849d, 0x6aa594f1}));
  EXPECT_EQ(draws(answer, 4), (std::vector<uint32_t>{0x15780b2e, 0x6104d986, 0xae175332, 0xecb8ad47}));

  Random a(7), b(7), c(8);
  const auto first = draws(a, 64);
  EXPECT_EQ(first, draws(b, 64));
  EXPECT_NE(first, draws(c, 64));
  a.reseed(7);
  EXPECT_EQ(draws(a, 64), first);
}

TEST(Random, IntegerRangeExcludesItsUpperBound) {
  struct Case {
    int lo, hi;
  };
  const Case cases[] = {{0, 2}, {-3, 3}, {10, 11}, {INT_MAX - 2, INT_MAX}, {INT_MIN, INT_MIN + 3}};
  Random r(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lo << ".." << c.hi);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      const int v = r.range(c.lo, c.hi);
      ASSERT_GE(v, c.lo);
      ASSERT_LT(v, c.hi);
      seen.insert(v);
    }
    EXPECT_EQ(long(seen.size()), long(c.hi) - c.lo);  // every value in range turns up
  }
  for (int i = 0; i < 1000; ++i) {
    const int v = r.range(INT_MIN, INT_MAX);
    ASSERT_LT(v, INT_MAX);
  }
}

TEST(Random, DegenerateRangesGiveTheLowerBound) {
  Random r(3);
  EXPECT_EQ(r.range(5, 5), 5);
  EXPECT_EQ(r.range(5, 3), 5);
  EXPECT_EQ(r.range(INT_MAX, INT_MIN), INT_MAX);
  EXPECT_EQ(r.range(2.5f, 2.5f), 2.5f);
  EXPECT_EQ(r.range(3.0f, 1.0f), 3.0f);
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  EXPECT_EQ(r.range(1.0f, nan), 1.0f);
  EXPECT_EQ(r.range(0.0f, inf), 0.0f);
  EXPECT_TRUE(std::isnan(r.range(nan, 1.0f)));
}

TEST(Random, IntegerRangeIsUnbiasedForAWideSpan) {
  // Span 3 * 2^30: a modulo reduction makes the lowest third of it twice as likely, and a plain
  // multiply-shift makes every third value twice as likely. Both shares must stay near 1/3.
  Random r(11);
  const int lo = INT_MIN, hi = 1 << 30;
  const int n = 30000;
  int lowThird = 0, everyThird = 0;
  for (int i = 0; i < n; ++i) {
    const int64_t offset = int64_t(r.range(lo, hi)) - lo;
    lowThird += offset < (int64_t(1) << 30);
    everyThird += offset % 3 == 0;
  }
  EXPECT_NEAR(double(lowThird) / n, 1.0 / 3, 0.03);
  EXPECT_NEAR(double(everyThird) / n, 1.0 / 3, 0.03);
}

TEST(Random, RealRangeIncludesBothBounds) {
  Random r(5);
  for (int i = 0; i < 10000; ++i) {
    const float v = r.range(-1.0f, 1.0f);
    ASSERT_GE(v, -1.0f);
    ASSERT_LE(v, 1.0f);
  }
  // Between two neighbouring floats there is nothing else: both must come up.
  const float lo = 1.0f, hi = std::nextafter(1.0f, 2.0f);
  std::set<float> seen;
  for (int i = 0; i < 200; ++i) seen.insert(r.range(lo, hi));
  EXPECT_EQ(seen, (std::set<float>{lo, hi}));

  const float big = std::numeric_limits<float>::max();
  for (int i = 0; i < 1000; ++i) ASSERT_TRUE(std::isfinite(r.range(-big, big)));
}

}  // namespace
}  // namespace ka
