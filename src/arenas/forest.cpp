// A forest at dusk: a low sun over blue hills, pines, and a grass floor.

#include <cmath>

#include "arenas/arena_kit.h"

namespace ka::content::arenas {

void paintForest(const ArenaLayers& l) {
  Shape& far = l.far;
  sky(far, Color::hex(0x2a3a6e), Color::hex(0xf0a66a));
  far.add(ShapePart::circle({25, 22}, 5, Color::hex(0xffe2a8), {}, 0).gradient(Color::hex(0xf7b56a)));
  far.add(ShapePart::polygon(ridge(0, 10, 18, 9, 7), Color::hex(0x3c4d7a)));
  Shape& mid = l.mid;
  mid.add(ShapePart::polygon(ridge(0, 4, 8, 6, 11), Color::hex(0x243b3a)));
  for (float x = -120; x <= 120; x += 9.5f)
    pine(mid, {x, 0}, 12 + std::fmod(std::abs(x) * 7.3f, 6.0f), Color::hex(0x1f4a36));
  Shape& floor = l.floor;
  ground(floor, Color::hex(0x5c9b3a), Color::hex(0x2f5a22), Color::hex(0x8ccf5a));
  for (float x = -120; x <= 120; x += 4.3f)
    floor.add(ShapePart::polygon({{x, 0}, {x + 0.5f, 1.1f}, {x + 1.0f, 0}}, Color::hex(0x7cc04a)));
}

}  // namespace ka::content::arenas
