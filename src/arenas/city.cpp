// A city at night: a purple dusk over two rows of towers with lit windows, and a street.

#include <cmath>

#include "arenas/arena_kit.h"

namespace ka::content::arenas {

void paintCity(const ArenaLayers& l) {
  Shape& far = l.far;
  sky(far, Color::hex(0x0b1030), Color::hex(0x5b2a6e));
  far.add(ShapePart::circle({-30, 26}, 3, Color::hex(0xf4f1da), {}, 0));
  uint32_t r = 3;
  for (float x = -128; x < 128; x += 7) {
    r = r * 1664525u + 1013904223u;
    const float h = 10 + float((r >> 10) % 20);
    far.add(ShapePart::box({6, h}, {x + 3, h / 2}, Color::hex(0x1e2547), kInk, 0.1f));
  }
  Shape& mid = l.mid;
  r = 17;
  for (float x = -126; x < 126; x += 9) {
    r = r * 1664525u + 1013904223u;
    const float h = 6 + float((r >> 10) % 12), w = 7;
    mid.add(
        ShapePart::box({w, h}, {x + w / 2, h / 2}, Color::hex(0x2c2f5a), kInk, 0.12f).gradient(Color::hex(0x1a1c3a)));
    for (float wy = 1.5f; wy < h - 1; wy += 2.2f)
      for (float wx = 1.2f; wx < w - 1; wx += 1.8f) {
        r = r * 1664525u + 1013904223u;
        if ((r >> 12) % 3 == 0) mid.add(ShapePart::box({0.9f, 1.1f}, {x + wx, wy}, Color::hex(0xffd36b)));
      }
  }
  Shape& floor = l.floor;
  ground(floor, Color::hex(0x44464f), Color::hex(0x24252b), Color::hex(0x9a9aa8));
  for (float x = -126; x < 126; x += 10) floor.add(ShapePart::box({4, 0.5f}, {x, -3.5f}, Color::hex(0xe8d26a)));
}

}  // namespace ka::content::arenas
