// A snowfield: a pale sky over snow-capped mountains, pines in snow, falling flakes.

#include <cmath>

#include "arenas/arena_kit.h"

namespace ka::content::arenas {

void paintSnow(const ArenaLayers& l) {
  Shape& far = l.far;
  sky(far, Color::hex(0x7fb2e6), Color::hex(0xe6f2fb));
  far.add(ShapePart::polygon(ridge(0, 12, 24, 14, 5), Color::hex(0xb9cfe6), kInk, 0.1f));
  // The same arguments as above give the same points, so this second outline follows the mountains
  // exactly.
  std::vector<Vec2> caps = ridge(0, 12, 24, 14, 5);
  // Lowered by 5 but never under 9, so a peak at 20 keeps a pale top down to 15. The two base
  // points rise from 0 to 9 as well.
  for (Vec2& p : caps) p.y = std::max(p.y - 5, 9.0f);
  far.add(ShapePart::polygon(caps, Color::hex(0x97b3d4)));
  Shape& mid = l.mid;
  for (float x = -118; x <= 118; x += 12.5f)
    pine(mid, {x, 0}, 10 + std::fmod(std::abs(x) * 3.1f, 5.0f), Color::hex(0x2d5a5e), Color::hex(0xf4f9ff));
  uint32_t r = 29;
  for (int i = 0; i < 120; ++i) {
    r = r * 1664525u + 1013904223u;
    // Different bits of one draw place a flake: x from -130 to 129.9 in tenths, y from 2 to 41.
    const float x = kLeft + float((r >> 8) % 2600) / 10, y = 2 + float((r >> 20) % 40);
    mid.add(ShapePart::circle({x, y}, 0.18f + 0.05f * float(i % 3), Color(1, 1, 1, 0.85f)));
  }
  Shape& floor = l.floor;
  ground(floor, Color::hex(0xf4f8fc), Color::hex(0xbfd2e6), Color::hex(0xffffff));
}

}  // namespace ka::content::arenas
