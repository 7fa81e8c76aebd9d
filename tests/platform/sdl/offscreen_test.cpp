// Drawing with no display: shapes and labels rendered to a surface and written as PNG.

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "kit/files.h"
#include "platform/sdl/offscreen.h"

namespace ka::sdl {
namespace {

namespace fs = std::filesystem;

const Color kBackground = Color::bytes(30, 34, 52);

struct Rgba {
  int r, g, b, a;
};
// Red sits in the top byte and alpha in the lowest, so 0xd62828ff unpacks to {214, 40, 40, 255}.
Rgba unpack(uint32_t v) { return {int(v >> 24), int((v >> 16) & 255), int((v >> 8) & 255), int(v & 255)}; }
// Compares on the 0..255 scale: the wanted channels are floats from 0 to 1, so each is scaled by
// 255 and rounded by adding a half. The slack of 3 per channel absorbs rounding in drawing and
// conversion. Alpha is not compared, so a test that cares about it checks it separately.
bool near(Rgba got, Color want, int slack = 3) {
  return std::abs(got.r - int(want.r * 255 + 0.5f)) <= slack && std::abs(got.g - int(want.g * 255 + 0.5f)) <= slack &&
         std::abs(got.b - int(want.b * 255 + 0.5f)) <= slack;
}
// True only for near-white: kBackground, with 52 as its largest channel, fails, and so does the
// red fill, whose green and blue are 40.
bool bright(Rgba c) { return c.r > 200 && c.g > 200 && c.b > 200; }

class Offscreen : public ::testing::Test {
 protected:
  // Must stay above dir_, which is initialised from it; members are built in the order they are
  // declared.
  test::TempDir tmp_;
  const fs::path dir_ = tmp_.path;
};

/// Pixels of a PNG read back from disk, as 0xRRGGBBAA.
struct Picture {
  int w = 0, h = 0;
  std::vector<uint32_t> px;
  // Rows are stored one after another without gaps. There is no bounds check, so callers confirm
  // the picture's size first.
  Rgba at(int x, int y) const { return unpack(px[size_t(y * w + x)]); }
};
// On a failed load the test is marked as failed and an empty 0 by 0 picture comes back, so the
// caller's size assertions stop it before at() indexes an empty vector.
Picture load(const fs::path& file) {
  Picture pic;
  SDL_Surface* raw = IMG_Load(file.c_str());
  EXPECT_NE(raw, nullptr) << IMG_GetError();
  if (!raw) return pic;
  // Whatever layout the PNG was decoded to, this gives 32-bit values with red at the top, which is
  // the order unpack() expects.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA8888, 0);
  SDL_FreeSurface(raw);
  pic.w = s->w, pic.h = s->h;
  // A surface row takes pitch bytes, which can be more than w * 4. Stepping by pitch and copying
  // only w pixels drops the padding, so at() can index with y * w + x.
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x)
      pic.px.push_back(reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch)[x]);
  SDL_FreeSurface(s);
  return pic;
}

TEST_F(Offscreen, RendersShapesAndALabelToAPngWithoutAnyDisplay) {
  const Color red = Color::hex(0xd62828), blue = Color::hex(0x1d4ed8), white(1, 1, 1);
  const fs::path file = dir_ / "frame.png";
  std::string error;
  ASSERT_TRUE(renderToPng(
      320, 200,
      [&](Painter& p) {
        p.clear(kBackground);
        paint::roundedRect(p, {20, 20, 100, 60}, 12, red);
        paint::roundedRectOutline(p, {20, 20, 100, 60}, 12, 4, Color(0, 0, 0));
        paint::circle(p, {230, 60}, 40, blue);
        p.text("KO 10", {160, 150}, 40, white, TextAlign::Center);
      },
      file.string(), &error))
      << error;
  // The screenshot path must not need a video driver at all.
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);

  const Picture pic = load(file);
  ASSERT_EQ(pic.w, 320);
  ASSERT_EQ(pic.h, 200);
  EXPECT_TRUE(near(pic.at(70, 50), red));
  EXPECT_TRUE(near(pic.at(20, 50), Color(0, 0, 0))) << "the outline";
  EXPECT_TRUE(near(pic.at(230, 60), blue));
  EXPECT_TRUE(near(pic.at(5, 5), kBackground));
  EXPECT_TRUE(near(pic.at(230, 103), kBackground)) << "just past the circle";
  EXPECT_EQ(pic.at(5, 5).a, 255) << "screenshots are opaque";

  // The label: plenty of white where it is, antialiased edges, and nothing beyond it.
  int whites = 0, between = 0;
  for (int y = 130; y < 170; ++y)
    for (int x = 90; x < 230; ++x) {
      const Rgba c = pic.at(x, y);
      if (bright(c))
        ++whites;
      else if (!near(c, kBackground))
        ++between;
    }
  EXPECT_GT(whites, 300);
  EXPECT_GT(between, 50) << "blended text has soft edges";
  for (int x = 0; x < 320; ++x) EXPECT_FALSE(bright(pic.at(x, 185))) << x;
}

// A label fades by its colour's alpha: the round announcement's fade reaches its text only so.
TEST_F(Offscreen, TextIsDrawnAtItsColoursAlpha) {
  std::string error;
  auto canvas = OffscreenCanvas::create(300, 100, &error);
  ASSERT_TRUE(canvas) << error;
  SdlPainter& p = canvas->painter();
  // Red alone is enough here, because white text over black gives equal channels.
  auto brightest = [&] {
    int most = 0;
    for (int y = 0; y < canvas->height(); ++y)
      for (int x = 0; x < canvas->width(); ++x) most = std::max(most, unpack(canvas->pixel(x, y)).r);
    return most;
  };
  struct Case {
    float alpha;
    int least, most;  // the brightest pixel of white text over black
  };
  // Over black the result is alpha times 255: 0.5 gives about 128 and 0.1 about 26, each inside
  // its range. Alpha 0 must leave the canvas wholly black.
  for (const Case& c : {Case{1, 250, 255}, Case{0.5f, 110, 145}, Case{0.1f, 15, 35}, Case{0, 0, 0}}) {
    SCOPED_TRACE(c.alpha);
    // Without this the brighter text of the previous case would still be there and set the
    // maximum.
    p.clear(Color(0, 0, 0));
    p.text("ROUND 1", {150, 50}, 48, Color(1, 1, 1, c.alpha), TextAlign::Center);
    const int b = brightest();
    EXPECT_GE(b, c.least);
    EXPECT_LE(b, c.most);
  }
}

TEST_F(Offscreen, TextIsPlacedByItsAlignmentPointAndMeasuredAsDrawn) {
  std::string error;
  auto canvas = OffscreenCanvas::create(400, 120, &error);
  ASSERT_TRUE(canvas) << error;
  SdlPainter& p = canvas->painter();
  const Vec2 size = p.measureText("Wham", 48);
  EXPECT_NEAR(size.y, 48, 2);
  EXPECT_GT(size.x, p.measureText("W", 48).x * 3);
  EXPECT_EQ(p.measureText("", 48).x, 0);

  struct Case {
    TextAlign align;
    float left;  // where the measured box starts
  };
  for (const Case& c :
       {Case{TextAlign::Left, 200}, Case{TextAlign::Center, 200 - size.x / 2}, Case{TextAlign::Right, 200 - size.x}}) {
    SCOPED_TRACE(int(c.align));
    p.clear(Color(0, 0, 0));
    p.text("Wham", {200, 60}, 48, Color(1, 1, 1), c.align);
    int x0 = 1 << 20, x1 = -1, y0 = 1 << 20, y1 = -1;
    for (int y = 0; y < canvas->height(); ++y)
      for (int x = 0; x < canvas->width(); ++x)
        if (unpack(canvas->pixel(x, y)).r > 128)
          x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    ASSERT_GE(x1, 0) << "something was drawn";
    // Ink sits inside the measured box, which is centred on the anchor's height.
    EXPECT_GE(x0, c.left - 1);
    EXPECT_LE(x1, c.left + size.x + 1);
    EXPECT_GT(x1 - x0, size.x * 0.8f);
    EXPECT_GE(y0, 60 - size.y / 2 - 1);
    EXPECT_LE(y1, 60 + size.y / 2 + 1);
  }
}

TEST_F(Offscreen, LabelTexturesAreKeptUntilTheLeastRecentlyUsedMustGo) {
  std::string error;
  auto canvas = OffscreenCanvas::create(200, 100, &error);
  ASSERT_TRUE(canvas) << error;
  SdlPainter& p = canvas->painter();
  const Color white(1, 1, 1), gold = Color::hex(0xffd166);
  p.setTextCacheCapacity(3);
  for (const char* s : {"one", "two", "three"}) p.text(s, {10, 50}, 20, white, TextAlign::Left);
  // Drawing a cached label counts as a use. The order from oldest is now "two", "three", "one", so
  // the fourth label evicts "two" although "one" was rendered first.
  p.text("one", {10, 50}, 20, white, TextAlign::Left);   // now the most recent
  p.text("four", {10, 50}, 20, white, TextAlign::Left);  // pushes out "two"
  EXPECT_EQ(p.textCacheSize(), 3u);
  EXPECT_TRUE(p.isTextCached("one", 20, white));
  EXPECT_FALSE(p.isTextCached("two", 20, white));
  EXPECT_TRUE(p.isTextCached("three", 20, white));
  EXPECT_TRUE(p.isTextCached("four", 20, white));
  // Size and colour are part of what was rendered.
  EXPECT_FALSE(p.isTextCached("one", 21, white));
  EXPECT_FALSE(p.isTextCached("one", 20, gold));
  p.text("one", {10, 50}, 20.4f, gold, TextAlign::Left);
  EXPECT_TRUE(p.isTextCached("one", 20, gold)) << "heights round to whole pixels";
  // Lowering the capacity evicts at once, not at the next draw, and keeps the label drawn last.
  p.setTextCacheCapacity(1);
  EXPECT_EQ(p.textCacheSize(), 1u);
  EXPECT_TRUE(p.isTextCached("one", 20, gold));
  p.dropTextCache();
  EXPECT_EQ(p.textCacheSize(), 0u);
}

/// Forwards every call but never says a shape is off the picture: what the painter draws when
/// nothing is left out.
class Uncut : public Painter {
 public:
  explicit Uncut(Painter& to) : to_(to) {}
  void clear(Color c) override { to_.clear(c); }
  void triangles(std::span<const Vertex> v) override { to_.triangles(v); }
  void text(std::string_view s, Vec2 at, float h, Color c, TextAlign a) override { to_.text(s, at, h, c, a); }
  Vec2 measureText(std::string_view s, float h) override { return to_.measureText(s, h); }

 private:
  Painter& to_;
};

// The shapes leave out what lies wholly off the picture, and only that: swept across each edge
// of a small canvas a fraction of a pixel at a time, every shape (with its feather, a thick
// stroke's miters and round joins, a line's faded ends) gives the same pixels as when nothing
// is left out, and once it is wholly off it costs no triangles.
TEST_F(Offscreen, ShapesOffThePictureAreLeftOutWithoutChangingAPixel) {
  std::string error;
  auto cut = OffscreenCanvas::create(40, 30, &error), whole = OffscreenCanvas::create(40, 30, &error);
  ASSERT_TRUE(cut && whole) << error;
  Uncut uncut(whole->painter());
  const Color ink(0.9f, 0.5f, 0.2f, 0.6f), rim(0.1f, 0.3f, 0.9f, 0.8f);
  using Draw = std::function<void(Painter&, Vec2)>;
  const std::vector<std::pair<const char*, Draw>> shapes = {
      {"star",
       [&](Painter& p, Vec2 c) {
         std::vector<Vec2> pts;
         for (int i = 0; i < 10; ++i) pts.push_back(c + rotate({0, i % 2 ? -3.0f : -8.0f}, i * 36.0f));
         paint::polygonGradient(p, pts, ink, rim);
       }},
      {"box",
       [&](Painter& p, Vec2 c) {
         paint::rect(p, {c.x - 5, c.y - 4, 10, 8}, ink);
       }},
      {"spike outline",
       [&](Painter& p, Vec2 c) {
         const Vec2 pts[] = {c + Vec2{-6, 5}, c + Vec2{0, -7}, c + Vec2{6, 5}, c + Vec2{0, 2}};
         paint::outline(p, pts, 5, ink);
       }},
      {"thick polyline",
       [&](Painter& p, Vec2 c) {
         const Vec2 pts[] = {c + Vec2{-7, 0}, c + Vec2{0, -5}, c + Vec2{7, 0}};
         paint::polyline(p, pts, 6, ink);
       }},
      {"hairline",
       [&](Painter& p, Vec2 c) {
         paint::line(p, c + Vec2{-5, -4}, c + Vec2{5, 4}, 0.4f, ink);
       }},
      {"disc", [&](Painter& p, Vec2 c) { paint::circle(p, c, 6.5f, ink); }},
      {"shaded disc", [&](Painter& p, Vec2 c) { paint::circleShaded(p, c, 7, ink, rim); }},
      {"ring", [&](Painter& p, Vec2 c) { paint::ring(p, c, 6, 4, rim); }},
      {"rounded outline",
       [&](Painter& p, Vec2 c) {
         paint::roundedRectOutline(p, {c.x - 6, c.y - 4, 12, 8}, 3, 3, ink);
       }},
  };
  const Vec2 size{float(cut->width()), float(cut->height())};
  struct Edge {
    Vec2 from, step;
  };
  // From 20 pixels out to 8 in, across the left, top, right and bottom edges.
  const Edge edges[] = {
      {{-20, 13}, {1, 0}}, {{17, -20}, {0, 1}}, {{size.x + 20, 11}, {-1, 0}}, {{21, size.y + 20}, {0, -1}}};
  for (const auto& [name, draw] : shapes) {
    SCOPED_TRACE(name);
    int differing = 0;
    for (const Edge& e : edges) {
      int leftOut = 0;
      for (float d = 0; d <= 28; d += 0.37f) {
        const Vec2 at = e.from + e.step * d;
        cut->painter().clear(Color(0, 0, 0));
        whole->painter().clear(Color(0, 0, 0));
        const uint64_t before = cut->painter().trianglesDrawn();
        draw(cut->painter(), at);
        draw(uncut, at);
        leftOut += cut->painter().trianglesDrawn() == before;
        bool same = true;
        for (int y = 0; y < cut->height(); ++y)
          for (int x = 0; x < cut->width(); ++x) same = same && cut->pixel(x, y) == whole->pixel(x, y);
        differing += !same;
      }
      EXPECT_GT(leftOut, 0) << "wholly off the picture past the edge from " << e.from.x << "," << e.from.y;
    }
    EXPECT_EQ(differing, 0) << "places where leaving shapes out changed the picture";
  }
}

TEST_F(Offscreen, ReportsWhatWentWrongInsteadOfWriting) {
  // What failed is told apart: nothing to draw on (the machine's), or the file (the path's).
  std::string error;
  bool drew = true;
  EXPECT_FALSE(renderToPng(0, 100, nullptr, (dir_ / "a.png").string(), &error, &drew));
  EXPECT_NE(error.find("0x100"), std::string::npos) << error;
  EXPECT_FALSE(drew);

  const std::string nowhere = (dir_ / "missing" / "b.png").string();
  error.clear();
  EXPECT_FALSE(renderToPng(
      16, 16, [](Painter& p) { p.clear(Color()); }, nowhere, &error, &drew));
  EXPECT_NE(error.find(nowhere), std::string::npos) << error;
  EXPECT_TRUE(drew);
  EXPECT_FALSE(fs::exists(nowhere));
}

}  // namespace
}  // namespace ka::sdl
