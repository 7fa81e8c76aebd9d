#include "arenas/arena_kit.h"

namespace ka::content::arenas {

void sky(Shape& s, Color top, Color horizon) {
  s.add(ShapePart::polygon({{kLeft, 0}, {kRight, 0}, {kRight, kTop}, {kLeft, kTop}}, top).gradient(horizon));
}

void ground(Shape& s, Color top, Color bottom, Color edge) {
  s.add(ShapePart::polygon({{kLeft, kFloorBottom}, {kRight, kFloorBottom}, {kRight, 0}, {kLeft, 0}}, top)
            .gradient(bottom));
  s.add(ShapePart::line({{kLeft, 0}, {kRight, 0}}, 0.35f, edge));
}

/// A ragged ridge of hills or mountains between two heights, seeded so it is the same every time.
std::vector<Vec2> ridge(float base, float low, float high, float step, uint32_t seed) {
  std::vector<Vec2> pts{{kLeft, base}};
  uint32_t r = seed;
  for (float x = kLeft; x <= kRight; x += step) {
    // Unsigned wrap-around keeps this repeatable, and the top 24 bits give t from 0 up to but not
    // including 1. Seed 7 gives t of about 0.239, so heights 10 to 18 start at about 11.9.
    r = r * 1664525u + 1013904223u;
    const float t = float(r >> 8) / float(1u << 24);
    pts.push_back({x, low + (high - low) * t});
  }
  pts.push_back({kRight, base});
  return pts;
}

void pine(Shape& s, Vec2 at, float h, Color c, Color snow) {
  s.add(ShapePart::box({h * 0.08f, h * 0.2f}, at + Vec2{0, h * 0.1f}, Color::hex(0x3b2414)));
  for (int i = 0; i < 3; ++i) {
    const float y = at.y + h * (0.15f + i * 0.25f), w = h * (0.36f - i * 0.09f);
    s.add(ShapePart::polygon({{at.x - w, y}, {at.x + w, y}, {at.x, y + h * 0.42f}}, c.shade(0.05f * i), kInk, 0.12f));
    if (snow.a > 0)
      s.add(ShapePart::polygon(
          {{at.x - w * 0.45f, y + h * 0.23f}, {at.x + w * 0.45f, y + h * 0.23f}, {at.x, y + h * 0.42f}}, snow));
  }
}

}  // namespace ka::content::arenas
