#include "menus/menu_strip.h"

#include <algorithm>

#include "art/palette.h"
#include "platform/engine/camera.h"
#include "platform/engine/world.h"

namespace ka::content {

namespace {

using palette::kInk;

void buildSky(World& e) {
  GameObject& sky = e.create("menu-sky");
  sky.transform().setLocalPosition(Vec3{0, 0, 20});
  Shape& s = sky.add<Shape>();
  s.setSortOrder(-20);
  // Night at the top, the arena's warm haze down at the ring.
  s.add(ShapePart::polygon({{-80, 60}, {80, 60}, {80, 18}, {-80, 18}}, Color::hex(0x0b1030))
            .gradient(Color::hex(0x27306a)));
  s.add(ShapePart::polygon({{-80, 18}, {80, 18}, {80, -20}, {-80, -20}}, Color::hex(0x27306a))
            .gradient(Color::hex(0x6b3a5e)));
  // Stars over the title, placed the same way every run.
  uint32_t seed = 7;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return float(seed >> 8) / float(1u << 24);
  };
  for (int i = 0; i < 90; ++i) {
    const Vec2 at{-60 + 120 * next(), 20 + 30 * next()};
    s.add(ShapePart::circle(at, 0.06f + 0.12f * next(), Color(1, 1, 0.9f, 0.35f + 0.5f * next())));
  }
}

void buildHall(World& e) {
  GameObject& hall = e.create("menu-hall");
  hall.transform().setLocalPosition(Vec3{0, 0, 10});
  Shape& s = hall.add<Shape>();
  s.setSortOrder(-10);
  // Banners of the two corners hanging over the achievements.
  for (float x : {-26.0f, -14.0f, 14.0f, 26.0f}) {
    const Color c = palette::corner(x < 0 ? Side::Red : Side::Blue);
    s.add(ShapePart::polygon({{x - 2.5f, 27}, {x + 2.5f, 27}, {x + 2.5f, 18}, {x, 16.5f}, {x - 2.5f, 18}},
                             c.shade(0.1f), kInk, 0.12f)
              .gradient(c.shade(-0.35f)));
    s.add(ShapePart::circle({x, 22}, 1.2f, palette::kGold, kInk, 0.1f));
  }
  // The crowd in the dark around the ring.
  for (int i = 0; i < 40; ++i) {
    const float x = -60 + i * 3.1f, h = 4.5f + float((i * 37) % 7) * 0.35f;
    s.add(ShapePart::circle({x, h + 1.1f}, 1.2f, Color::hex(0x1a1430)));
    s.add(ShapePart::polygon(
        {{x - 1.6f, kMenuRingFloor + 2}, {x + 1.6f, kMenuRingFloor + 2}, {x + 1.3f, h}, {x - 1.3f, h}},
        Color::hex(0x1a1430)));
  }
}

void buildRing(World& e) {
  GameObject& lights = e.create("spotlights");
  lights.transform().setLocalPosition(Vec3{0, 0, 5});
  lights.add<Shape>()
      .add(ShapePart::polygon({{-5, 26}, {5, 26}, {16, kMenuRingFloor}, {-16, kMenuRingFloor}},
                              Color(1, 0.95f, 0.8f, 0.10f))
               .gradient(Color(1, 0.95f, 0.8f, 0.03f)))
      .setSortOrder(-5);
  GameObject& ring = e.create("ring");
  Shape& s = ring.add<Shape>();
  s.setSortOrder(-4);
  const float f = kMenuRingFloor;
  s.add(ShapePart::polygon({{-22, f}, {22, f}, {24, f - 3}, {-24, f - 3}}, Color::hex(0x2d56a8), kInk, 0.12f)
            .gradient(Color::hex(0x1c3672)));
  s.add(ShapePart::box({44, 0.6f}, {0, f + 0.3f}, Color::hex(0xe9e4d4), kInk, 0.08f));
  s.add(ShapePart::polygon({{-24, f - 3}, {24, f - 3}, {24, -30}, {-24, -30}}, Color::hex(0x14142a)));
  for (float x : {-20.0f, 20.0f}) {
    const Color post = palette::corner(x < 0 ? Side::Red : Side::Blue);
    s.add(ShapePart::box({1.1f, 9}, {x, f + 4.5f}, post.shade(0.2f), kInk, 0.12f).gradient(post.shade(-0.3f)));
  }
  for (float y : {2.4f, 4.6f, 6.8f}) s.add(ShapePart::line({{-20, f + y}, {20, f + y}}, 0.28f, Color::hex(0xf3efe6)));
}

}  // namespace

Rect menuView(const World& e, float centreY) {
  const Camera* cam = e.mainCamera();
  const float half = cam ? cam->orthographicSize() : 17;
  const float w = float(std::max(1, e.screenWidth())), h = float(std::max(1, e.screenHeight()));
  const float halfW = half * w / h;
  return {-halfW, centreY - half, 2 * halfW, 2 * half};
}

void buildMenuStrip(World& e) {
  buildSky(e);
  buildHall(e);
  buildRing(e);
}

}  // namespace ka::content
