// The four arenas behind the fighters: a forest at dusk, a city at night, a snowfield and a beach.
// Each is one object of shapes, far layers first; the match set-up shows one of them.

#include "content/arenas.h"

#include <cmath>

namespace ka::content {

namespace {

constexpr Color kInk = Color::hex(0x15121a);
constexpr float kLeft = -130, kRight = 130;  // wider than the camera ever travels
constexpr float kTop = 70, kFloorBottom = -30;

void sky(Shape& s, Color top, Color horizon) {
  s.add(ShapePart::polygon({{kLeft, 0}, {kRight, 0}, {kRight, kTop}, {kLeft, kTop}}, top).gradient(horizon));
}

// The top edge at y = 0 is also the top of the floor collider in buildWorld, so bodies rest on the
// drawn surface; moving one means moving the other. The edge line is added last to lie over the
// fill.
void ground(Shape& s, Color top, Color bottom, Color edge) {
  s.add(ShapePart::polygon({{kLeft, kFloorBottom}, {kRight, kFloorBottom}, {kRight, 0}, {kLeft, 0}}, top).gradient(bottom));
  s.add(ShapePart::line({{kLeft, 0}, {kRight, 0}}, 0.35f, edge));
}

/// A ragged ridge of hills or mountains between two heights, seeded so it is the same every time.
std::vector<Vec2> ridge(float base, float low, float high, float step, uint32_t seed) {
  // The outline runs from the left base corner along the ridge to the right base corner. With step
  // 9 the last ridge point is at x = 122, and a straight slope closes the remaining 8.
  std::vector<Vec2> pts{{kLeft, base}};
  uint32_t r = seed;
  for (float x = kLeft; x <= kRight; x += step) {
    // Unsigned overflow wraps, which the generator depends on. The top 24 bits over 2^24 give t
    // from 0 to just under 1: seed 7 first gives about 0.239, so between heights 10 and 18 the
    // ridge starts at about 11.9.
    r = r * 1664525u + 1013904223u;
    const float t = float(r >> 8) / float(1u << 24);
    pts.push_back({x, low + (high - low) * t});
  }
  pts.push_back({kRight, base});
  return pts;
}

// Draws a trunk and three stacked triangles, bottom first. The default snow is fully transparent,
// which means no caps.
void pine(Shape& s, Vec2 at, float h, Color c, Color snow = {0, 0, 0, 0}) {
  s.add(ShapePart::box({h * 0.08f, h * 0.2f}, at + Vec2{0, h * 0.1f}, Color::hex(0x3b2414)));
  for (int i = 0; i < 3; ++i) {
    // Tiers start at 0.15h, 0.40h and 0.65h and are 0.42h tall, so neighbours overlap by 0.17h and
    // the tip reaches 1.07h, a little above the nominal height.
    const float y = at.y + h * (0.15f + i * 0.25f), w = h * (0.36f - i * 0.09f);
    s.add(ShapePart::polygon({{at.x - w, y}, {at.x + w, y}, {at.x, y + h * 0.42f}}, c.shade(0.05f * i), kInk, 0.12f));
    // At 0.23h up a tier its half-width has shrunk to about 0.45w, so the cap's corners lie on the
    // slanted sides.
    if (snow.a > 0)
      s.add(ShapePart::polygon({{at.x - w * 0.45f, y + h * 0.23f}, {at.x + w * 0.45f, y + h * 0.23f}, {at.x, y + h * 0.42f}}, snow));
  }
}

// Depth and sort order go together: the arenas pass 30, 20, 10 with -100, -90, -80, so farther
// layers are drawn first.
GameObject& layerObject(Engine& e, GameObject& root, const char* name, float z, int order) {
  GameObject& o = e.create(name, &root);
  o.transform().setLocalPosition(Vec3{0, 0, z});
  o.add<Shape>().setSortOrder(order);
  return o;
}

void forest(Engine& e, GameObject& root) {
  Shape& far = *layerObject(e, root, "forest-sky", 30, -100).get<Shape>();
  sky(far, Color::hex(0x2a3a6e), Color::hex(0xf0a66a));
  far.add(ShapePart::circle({25, 22}, 5, Color::hex(0xffe2a8), {}, 0).gradient(Color::hex(0xf7b56a)));
  far.add(ShapePart::polygon(ridge(0, 10, 18, 9, 7), Color::hex(0x3c4d7a)));
  Shape& mid = *layerObject(e, root, "forest-trees", 20, -90).get<Shape>();
  mid.add(ShapePart::polygon(ridge(0, 4, 8, 6, 11), Color::hex(0x243b3a)));
  // The remainder varies heights from 12 to just under 18 without random numbers; abs keeps it
  // from going negative left of the middle.
  for (float x = -120; x <= 120; x += 9.5f) pine(mid, {x, 0}, 12 + std::fmod(std::abs(x) * 7.3f, 6.0f), Color::hex(0x1f4a36));
  Shape& floor = *layerObject(e, root, "forest-floor", 10, -80).get<Shape>();
  ground(floor, Color::hex(0x5c9b3a), Color::hex(0x2f5a22), Color::hex(0x8ccf5a));
  for (float x = -120; x <= 120; x += 4.3f)
    floor.add(ShapePart::polygon({{x, 0}, {x + 0.5f, 1.1f}, {x + 1.0f, 0}}, Color::hex(0x7cc04a)));
}

void city(Engine& e, GameObject& root) {
  Shape& far = *layerObject(e, root, "city-sky", 30, -100).get<Shape>();
  sky(far, Color::hex(0x0b1030), Color::hex(0x5b2a6e));
  far.add(ShapePart::circle({-30, 26}, 3, Color::hex(0xf4f1da), {}, 0));
  uint32_t r = 3;
  for (float x = -128; x < 128; x += 7) {
    r = r * 1664525u + 1013904223u;
    const float h = 10 + float((r >> 10) % 20);
    far.add(ShapePart::box({6, h}, {x + 3, h / 2}, Color::hex(0x1e2547), kInk, 0.1f));
  }
  Shape& mid = *layerObject(e, root, "city-towers", 20, -90).get<Shape>();
  r = 17;
  for (float x = -126; x < 126; x += 9) {
    r = r * 1664525u + 1013904223u;
    const float h = 6 + float((r >> 10) % 12), w = 7;
    mid.add(ShapePart::box({w, h}, {x + w / 2, h / 2}, Color::hex(0x2c2f5a), kInk, 0.12f).gradient(Color::hex(0x1a1c3a)));
    for (float wy = 1.5f; wy < h - 1; wy += 2.2f)
      for (float wx = 1.2f; wx < w - 1; wx += 1.8f) {
        // The generator steps for each window, lit or not, and the next tower's height comes from
        // the same sequence, so a changed window spacing alters the towers to the right as well.
        // About one window in three is lit.
        r = r * 1664525u + 1013904223u;
        if ((r >> 12) % 3 == 0) mid.add(ShapePart::box({0.9f, 1.1f}, {x + wx, wy}, Color::hex(0xffd36b)));
      }
  }
  Shape& floor = *layerObject(e, root, "city-street", 10, -80).get<Shape>();
  ground(floor, Color::hex(0x44464f), Color::hex(0x24252b), Color::hex(0x9a9aa8));
  for (float x = -126; x < 126; x += 10) floor.add(ShapePart::box({4, 0.5f}, {x, -3.5f}, Color::hex(0xe8d26a)));
}

void snow(Engine& e, GameObject& root) {
  Shape& far = *layerObject(e, root, "snow-sky", 30, -100).get<Shape>();
  sky(far, Color::hex(0x7fb2e6), Color::hex(0xe6f2fb));
  far.add(ShapePart::polygon(ridge(0, 12, 24, 14, 5), Color::hex(0xb9cfe6), kInk, 0.1f));
  // These arguments repeat the ridge drawn just above and must stay equal to it. Its points drop
  // by 5 but not below 9, which also lifts the base corners from 0 to 9, so this is a band: the
  // first colour stays visible as a strip above it and again below.
  std::vector<Vec2> caps = ridge(0, 12, 24, 14, 5);
  for (Vec2& p : caps) p.y = std::max(p.y - 5, 9.0f);
  far.add(ShapePart::polygon(caps, Color::hex(0x97b3d4)));
  Shape& mid = *layerObject(e, root, "snow-pines", 20, -90).get<Shape>();
  for (float x = -118; x <= 118; x += 12.5f)
    pine(mid, {x, 0}, 10 + std::fmod(std::abs(x) * 3.1f, 5.0f), Color::hex(0x2d5a5e), Color::hex(0xf4f9ff));
  uint32_t r = 29;
  for (int i = 0; i < 120; ++i) {
    r = r * 1664525u + 1013904223u;
    // x runs from -130 to 129.9 in tenths, and y from 2 to 41 in whole units.
    const float x = kLeft + float((r >> 8) % 2600) / 10, y = 2 + float((r >> 20) % 40);
    mid.add(ShapePart::circle({x, y}, 0.18f + 0.05f * float(i % 3), Color(1, 1, 1, 0.85f)));
  }
  Shape& floor = *layerObject(e, root, "snow-ground", 10, -80).get<Shape>();
  ground(floor, Color::hex(0xf4f8fc), Color::hex(0xbfd2e6), Color::hex(0xffffff));
}

void beach(Engine& e, GameObject& root) {
  Shape& far = *layerObject(e, root, "beach-sky", 30, -100).get<Shape>();
  sky(far, Color::hex(0x2fa8e8), Color::hex(0xbfeaf7));
  far.add(ShapePart::circle({-22, 24}, 4.5f, Color::hex(0xfff3a0), {}, 0).gradient(Color::hex(0xffc93a)));
  far.add(ShapePart::polygon({{kLeft, 0}, {kRight, 0}, {kRight, 7}, {kLeft, 7}}, Color::hex(0x1b8fc9)).gradient(Color::hex(0x0d6fa3)));
  for (float x = -126; x < 126; x += 6) far.add(ShapePart::line({{x, 6.2f}, {x + 2.2f, 6.2f}}, 0.25f, Color(1, 1, 1, 0.7f)));
  far.add(ShapePart::polygon({{40, 7}, {48, 16}, {55, 7}}, Color::hex(0x3c7a4a)));  // a far island
  Shape& mid = *layerObject(e, root, "beach-palms", 20, -90).get<Shape>();
  for (float x : {-70.0f, -42.0f, -24.0f, 26.0f, 47.0f, 78.0f}) {
    // Trunks lean away from the middle: the palm at 26 has its crown at 28.4.
    const float lean = x < 0 ? -1.5f : 1.5f;
    mid.add(ShapePart::line({{x, 0}, {x + lean * 0.6f, 6}, {x + lean * 1.6f, 12}}, 0.9f, Color::hex(0x8a5a2e)));
    const Vec2 top{x + lean * 1.6f, 12};
    for (int i = 0; i < 5; ++i) {
      const float a = 20 + i * 35.0f;
      // Fronds fan out at 20, 55, 90, 125 and 160 degrees. Taking 0.4 off the height lets the
      // outer ones droop: at 20 degrees the tip is about 0.35 below the crown, at 90 it is 3.6
      // above.
      const Vec2 tip = top + Vec2{std::cos(a * kDegToRad), std::sin(a * kDegToRad) - 0.4f} * 6;
      mid.add(ShapePart::polygon({top, tip, top + (tip - top) * 0.5f + Vec2{0, 1.2f}}, Color::hex(0x2e9a4a), kInk, 0.1f));
    }
  }
  Shape& floor = *layerObject(e, root, "beach-sand", 10, -80).get<Shape>();
  ground(floor, Color::hex(0xf2d38a), Color::hex(0xd6a85a), Color::hex(0xfff0c0));
  for (float x = -120; x < 120; x += 17) floor.add(ShapePart::circle({x, -4}, 0.4f, Color::hex(0xf7f0e0)));
}

}  // namespace

GameObject& buildArena(Engine& e, ArenaKind kind, const char* name) {
  GameObject& root = e.create(name);
  switch (kind) {
    case ArenaKind::Forest: forest(e, root); break;
    case ArenaKind::City: city(e, root); break;
    case ArenaKind::Snow: snow(e, root); break;
    case ArenaKind::Beach: beach(e, root); break;
  }
  return root;
}

}  // namespace ka::content
