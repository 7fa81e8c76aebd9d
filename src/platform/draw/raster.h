#pragma once
// Triangles filled straight into a 32-bit pixel buffer, for drawing without a GPU. SDL's own
// software path allocates a temporary surface the size of each triangle's bounding box and
// queues one command per triangle, which makes long thin triangles (every feathered edge is
// made of them) cost as much as large fills; this one walks the rows a triangle covers and
// writes each pixel once.

#include <cstdint>
#include <span>

#include "platform/draw/draw.h"

namespace ka::raster {

/// A 32-bit pixel buffer with 8-bit channels at these bit shifts.
struct Target {
  uint32_t* pixels = nullptr;
  int width = 0, height = 0;
  int stride = 0;  ///< pixels from one row to the next
  int rShift = 16, gShift = 8, bShift = 0;
  int aShift = -1;  ///< negative: no alpha channel
};

/// Blends triangles (three vertices each, in pixels) over the target, as the accelerated
/// renderer does: colours and alpha interpolated across each triangle, straight alpha, a
/// pixel covered when its centre is inside. A pixel centre on an edge that two triangles
/// share belongs to one of them only, so a translucent shape cut into triangles shows no seams.
/// Triangles with a non-finite corner are skipped; everything is clipped to the buffer.
void triangles(const Target& target, std::span<const Vertex> vertices);

}  // namespace ka::raster
