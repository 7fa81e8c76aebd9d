// A beach: a bright sky over the sea and a far island, palms, and sand.

#include <cmath>

#include "arenas/arena_kit.h"

namespace ka::content::arenas {

void paintBeach(const ArenaLayers& l) {
  Shape& far = l.far;
  sky(far, Color::hex(0x2fa8e8), Color::hex(0xbfeaf7));
  far.add(ShapePart::circle({-22, 24}, 4.5f, Color::hex(0xfff3a0), {}, 0).gradient(Color::hex(0xffc93a)));
  far.add(ShapePart::polygon({{kLeft, 0}, {kRight, 0}, {kRight, 7}, {kLeft, 7}}, Color::hex(0x1b8fc9))
              .gradient(Color::hex(0x0d6fa3)));
  for (float x = -126; x < 126; x += 6)
    far.add(ShapePart::line({{x, 6.2f}, {x + 2.2f, 6.2f}}, 0.25f, Color(1, 1, 1, 0.7f)));
  far.add(ShapePart::polygon({{40, 7}, {48, 16}, {55, 7}}, Color::hex(0x3c7a4a)));  // a far island
  Shape& mid = l.mid;
  for (float x : {-70.0f, -42.0f, -24.0f, 26.0f, 47.0f, 78.0f}) {
    const float lean = x < 0 ? -1.5f : 1.5f;
    mid.add(ShapePart::line({{x, 0}, {x + lean * 0.6f, 6}, {x + lean * 1.6f, 12}}, 0.9f, Color::hex(0x8a5a2e)));
    const Vec2 top{x + lean * 1.6f, 12};
    for (int i = 0; i < 5; ++i) {
      const float a = 20 + i * 35.0f;
      const Vec2 tip = top + Vec2{std::cos(a * kDegToRad), std::sin(a * kDegToRad) - 0.4f} * 6;
      mid.add(
          ShapePart::polygon({top, tip, top + (tip - top) * 0.5f + Vec2{0, 1.2f}}, Color::hex(0x2e9a4a), kInk, 0.1f));
    }
  }
  Shape& floor = l.floor;
  ground(floor, Color::hex(0xf2d38a), Color::hex(0xd6a85a), Color::hex(0xfff0c0));
  for (float x = -120; x < 120; x += 17) floor.add(ShapePart::circle({x, -4}, 0.4f, Color::hex(0xf7f0e0)));
}

}  // namespace ka::content::arenas
