// The triangle filler that draws the game without a GPU, checked on a real pixel buffer: every
// pixel covered once, colours where the corners put them, and never a write outside the picture.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/draw/draw.h"
#include "platform/draw/raster.h"

namespace ka {
namespace {

/// A picture with a guard band of untouchable pixels round it: the stride is wider than the
/// picture and the buffer has rows above and below.
struct Canvas {
  static constexpr uint32_t kGuard = 0xdeadbeef;
  static constexpr int kPad = 8;
  int w, h;
  std::vector<uint32_t> buf;
  raster::Target target;

  Canvas(int width, int height, uint32_t fill = 0xff000000u) : w(width), h(height) {
    const int stride = w + 2 * kPad;
    buf.assign(size_t(stride) * size_t(h + 2 * kPad), kGuard);
    target.pixels = buf.data() + kPad * stride + kPad;
    target.width = w;
    target.height = h;
    target.stride = stride;
    target.aShift = 24;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) at(x, y) = fill;
  }
  uint32_t& at(int x, int y) { return target.pixels[ptrdiff_t(y) * target.stride + x]; }
  int red(int x, int y) { return int((at(x, y) >> 16) & 255); }
  bool guardIntact() const {
    const int stride = target.stride;
    for (int y = 0; y < h + 2 * kPad; ++y)
      for (int x = 0; x < stride; ++x) {
        const bool inside = y >= kPad && y < kPad + h && x >= kPad && x < kPad + w;
        if (!inside && buf[size_t(y) * size_t(stride) + size_t(x)] != kGuard) return false;
      }
    return true;
  }
  void draw(const std::vector<Vertex>& v) { raster::triangles(target, v); }
};

void quad(std::vector<Vertex>& out, Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color col) {
  out.insert(out.end(), {{a, col}, {b, col}, {c, col}, {a, col}, {c, col}, {d, col}});
}

// A half-transparent square cut along its diagonal, and a disc cut into a fan, at many subpixel
// offsets: a pixel centre inside gets the colour blended exactly once (128 over 0), one outside
// none, and the count of covered pixels is the area.
TEST(Raster, ShapesCutIntoTrianglesCoverEachPixelOnce) {
  const Color half = Color(1, 1, 1, 0.5f);
  for (float off : {0.0f, 0.25f, 0.5f, 0.73f, 0.999f}) {
    SCOPED_TRACE(off);
    Canvas c(64, 64);
    std::vector<Vertex> v;
    quad(v, {4 + off, 4 + off}, {36 + off, 4 + off}, {36 + off, 36 + off}, {4 + off, 36 + off}, half);
    const Vec2 centre{48 + off, 48 + off};
    constexpr int kSlices = 37;
    std::vector<Vec2> rim;  // neighbours share their corners exactly, as paint:: makes them
    for (int i = 0; i < kSlices; ++i)
      rim.push_back(centre + Vec2{std::cos(2 * kPi * i / kSlices), std::sin(2 * kPi * i / kSlices)} * 12);
    for (int i = 0; i < kSlices; ++i)
      v.insert(v.end(), {{centre, half}, {rim[size_t(i)], half}, {rim[size_t(i + 1) % kSlices], half}});
    c.draw(v);
    int square = 0, disc = 0, discCentres = 0;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        const Vec2 p{x + 0.5f, y + 0.5f};
        bool in = true;
        for (int i = 0; i < kSlices && in; ++i) {
          const Vec2 e = rim[size_t(i + 1) % kSlices] - rim[size_t(i)], q = p - rim[size_t(i)];
          in = e.x * q.y - e.y * q.x > 0;
        }
        discCentres += in;
      }
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        const int r = c.red(x, y);
        ASSERT_TRUE(r == 0 || r == 128) << x << "," << y << " blended " << r;
        if (r == 128) (x < 40 && y < 40 ? square : disc)++;
      }
    EXPECT_EQ(square, 32 * 32);
    EXPECT_NEAR(disc, discCentres, 2) << "the pixel centres inside, give or take one on an edge";
    EXPECT_TRUE(c.guardIntact());
  }
}

// Colours are interpolated across a triangle as planes, sampled at pixel centres: a horizontal
// and a vertical gradient across a rectangle land within a level of the exact value, and an
// opaque fill leaves the alpha channel opaque.
TEST(Raster, GradientsFollowTheCornersColours) {
  for (bool horizontal : {true, false}) {
    SCOPED_TRACE(horizontal ? "across" : "down");
    Canvas c(100, 100, 0xff000000u);
    const Color from(0, 0, 0), to(1, 0.5f, 0);
    const Vertex tl{{0, 0}, from}, tr{{100, 0}, horizontal ? to : from};
    const Vertex br{{100, 100}, to}, bl{{0, 100}, horizontal ? from : to};
    c.draw({tl, tr, br, tl, br, bl});
    for (int y = 0; y < 100; y += 7)
      for (int x = 0; x < 100; x += 7) {
        const float t = (horizontal ? x + 0.5f : y + 0.5f) / 100;
        EXPECT_NEAR(c.red(x, y), 255 * t, 1.01) << x << "," << y;
        EXPECT_NEAR(int((c.at(x, y) >> 8) & 255), 127.5 * t, 1.01) << x << "," << y;
        EXPECT_EQ(c.at(x, y) >> 24, 255u);
      }
  }
}

// The channels go where the target's format says, alpha is blended like the accelerated
// renderer's (source over), and fully transparent triangles leave the picture alone.
TEST(Raster, WritesTheTargetsChannelOrderAndBlendsOver) {
  Canvas c(8, 8, 0x00000000u);  // a clear picture
  c.target.rShift = 0;
  c.target.gShift = 8;
  c.target.bShift = 16;
  c.target.aShift = 24;
  std::vector<Vertex> v;
  quad(v, {0, 0}, {4, 0}, {4, 8}, {0, 8}, Color(1, 0.5f, 0, 1));
  quad(v, {4, 0}, {8, 0}, {8, 8}, {4, 8}, Color(0, 0, 1, 0.25f));
  quad(v, {0, 0}, {8, 0}, {8, 8}, {0, 8}, Color(1, 1, 1, 0));
  c.draw(v);
  EXPECT_EQ(c.at(1, 1), 0xff0080ffu);
  EXPECT_EQ(c.at(6, 6), 0x40400000u) << "a quarter of blue over clear: a quarter of its colour and of alpha";
}

// Off the picture, huge, inside out, flat or not numbers at all: nothing is written outside the
// picture, nothing hangs, and what is on screen of a huge triangle is still filled.
TEST(Raster, BrokenOrOutsizedTrianglesAreClippedOrSkipped) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  const Color white(1, 1, 1);
  struct Case {
    const char* name;
    std::vector<Vec2> corners;
    bool fillsCentre;
  };
  const std::vector<Case> cases = {
      {"covers the picture many times over", {{-1e6f, -1e6f}, {1e6f, -1e6f}, {0, 1e6f}}, true},
      {"astronomically large", {{-1e30f, -1e30f}, {1e30f, -1e30f}, {0, 1e30f}}, true},
      {"wholly left of the picture", {{-50, 0}, {-10, 10}, {-30, 40}}, false},
      {"wholly below", {{0, 50}, {30, 60}, {10, 90}}, false},
      {"flat", {{0, 0}, {16, 16}, {32, 32}}, false},
      {"one point", {{5, 5}, {5, 5}, {5, 5}}, false},
      {"a corner is NaN", {{0, 0}, {nan, 10}, {32, 32}}, false},
      {"a corner is infinite", {{0, 0}, {inf, 0}, {0, 32}}, false},
      {"a sliver thinner than a pixel", {{0, 16.2f}, {32, 16.3f}, {32, 16.4f}}, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Canvas c(32, 32);
    c.draw({{k.corners[0], white}, {k.corners[1], white}, {k.corners[2], white}});
    EXPECT_TRUE(c.guardIntact());
    EXPECT_EQ(c.red(16, 16) == 255, k.fillsCentre);
  }
  Canvas c(32, 32);
  c.draw({{{0, 0}, white}, {{32, 0}, white}});  // not a whole triangle
  EXPECT_EQ(c.red(1, 1), 0);
  raster::triangles(raster::Target{}, std::vector<Vertex>{{{0, 0}, white}, {{9, 0}, white}, {{0, 9}, white}});
}

}  // namespace
}  // namespace ka
