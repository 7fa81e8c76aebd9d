#pragma once
// What the arenas are painted with: three layers of shapes (far sky, middle silhouettes, floor)
// and the pieces they share. An arena file only paints; arenas.cpp makes the objects.

#include <cstdint>
#include <vector>

#include "art/palette.h"
#include "platform/engine/shape.h"

namespace ka::content::arenas {

using palette::kInk;

/// Wider than the camera ever travels.
inline constexpr float kLeft = -130, kRight = 130;
inline constexpr float kTop = 70, kFloorBottom = -30;

/// The three layers of an arena, far first.
struct ArenaLayers {
  Shape& far;
  Shape& mid;
  Shape& floor;
};

/// The sky from the horizon (y = 0) up, shading from `top` down to `horizon`.
void sky(Shape& s, Color top, Color horizon);
/// The floor's look below y = 0, with a bright edge along the top.
void ground(Shape& s, Color top, Color bottom, Color edge);
/// A ragged ridge of hills or mountains between two heights, seeded so it is the same every time.
std::vector<Vec2> ridge(float base, float low, float high, float step, uint32_t seed);
/// A pine of height `h` standing at `at`, with snow on its tiers when `snow` is not transparent.
void pine(Shape& s, Vec2 at, float h, Color c, Color snow = {0, 0, 0, 0});

void paintForest(const ArenaLayers& l);
void paintCity(const ArenaLayers& l);
void paintSnow(const ArenaLayers& l);
void paintBeach(const ArenaLayers& l);

}  // namespace ka::content::arenas
