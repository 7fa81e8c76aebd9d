#include "platform/draw/raster.h"

#include <algorithm>
#include <cmath>

namespace ka::raster {
namespace {

struct Corner {
  float x, y;
  float c[4];  // r, g, b, a in 0..255
};

/// x * y / 255 rounded, for bytes.
inline uint32_t mul255(uint32_t x, uint32_t y) {
  const uint32_t t = x * y + 128;
  return (t + (t >> 8)) >> 8;
}

inline uint32_t toByte(float v) { return uint32_t(std::clamp(v, 0.0f, 255.0f) + 0.5f); }

/// The smallest whole number not below v, clamped to [0, limit]: std::ceil without SSE4.1 is a
/// library call, and it runs twice for every row of every triangle.
inline int ceilIn(float v, int limit) {
  if (!(v > 0)) return 0;
  if (v >= float(limit)) return limit;
  const int i = int(v);
  return float(i) < v ? i + 1 : i;
}

/// A colour channel stepped across a span in 16.16 fixed point.
inline uint32_t fixedByte(int64_t v) { return uint32_t(std::clamp<int64_t>(v >> 16, 0, 255)); }
/// Writes or blends pixels of one colour (bytes, straight alpha) into a span.
struct Pixels {
  const Target& t;

  uint32_t pack(uint32_t r, uint32_t g, uint32_t b, uint32_t a) const {
    uint32_t v = (r << t.rShift) | (g << t.gShift) | (b << t.bShift);
    if (t.aShift >= 0) v |= a << t.aShift;
    return v;
  }

  uint32_t blend(uint32_t dst, uint32_t r, uint32_t g, uint32_t b, uint32_t a) const {
    const uint32_t keep = 255 - a;
    const uint32_t dr = (dst >> t.rShift) & 255, dg = (dst >> t.gShift) & 255, db = (dst >> t.bShift) & 255;
    uint32_t v = (mul255(r, a) + mul255(dr, keep)) << t.rShift | (mul255(g, a) + mul255(dg, keep)) << t.gShift |
                 (mul255(b, a) + mul255(db, keep)) << t.bShift;
    if (t.aShift >= 0) v |= (a + mul255((dst >> t.aShift) & 255, keep)) << t.aShift;
    return v;
  }

  void solid(uint32_t* row, int x0, int x1, uint32_t r, uint32_t g, uint32_t b, uint32_t a) const {
    if (a == 0) return;
    if (a == 255) {
      std::fill(row + x0, row + x1, pack(r, g, b, 255));
      return;
    }
    for (int x = x0; x < x1; ++x) row[x] = blend(row[x], r, g, b, a);
  }
};

/// The three corners as colour bytes, sorted top to bottom, ties left to right: an edge two
/// triangles share is then walked from the same end in both, so both compute the very same x on
/// every row and neither leaves a gap. False for a corner off any finite place.
bool sortedCorners(const Vertex& va, const Vertex& vb, const Vertex& vc, Corner (&p)[3]) {
  const Vertex* vs[3] = {&va, &vb, &vc};
  for (int i = 0; i < 3; ++i) {
    const Vertex& v = *vs[i];
    if (!std::isfinite(v.pos.x) || !std::isfinite(v.pos.y)) return false;
    p[i] = {v.pos.x, v.pos.y, {v.color.r * 255, v.color.g * 255, v.color.b * 255, v.color.a * 255}};
    for (float& c : p[i].c)
      if (!std::isfinite(c)) c = 0;
  }
  auto above = [](const Corner& a, const Corner& b) { return a.y < b.y || (a.y == b.y && a.x < b.x); };
  if (above(p[1], p[0])) std::swap(p[0], p[1]);
  if (above(p[2], p[1])) std::swap(p[1], p[2]);
  if (above(p[1], p[0])) std::swap(p[0], p[1]);
  return true;
}

/// Each channel is a plane over the triangle: c(x, y) = c0 + dx * (x - a.x) + dy * (y - a.y).
struct Planes {
  float dx[4], dy[4];
  /// Every corner has the same bytes: the triangle is one colour.
  bool uniform = true;
  /// No channel changes along a row.
  bool rowsUniform = true;
};

Planes planesOf(const Corner& a, const Corner& b, const Corner& c, float area2) {
  Planes pl;
  for (int k = 0; k < 4; ++k) {
    const float d1 = b.c[k] - a.c[k], d2 = c.c[k] - a.c[k];
    pl.dx[k] = (d1 * (c.y - a.y) - d2 * (b.y - a.y)) / area2;
    pl.dy[k] = (d2 * (b.x - a.x) - d1 * (c.x - a.x)) / area2;
    if (toByte(a.c[k]) != toByte(b.c[k]) || toByte(a.c[k]) != toByte(c.c[k])) pl.uniform = false;
    if (std::fabs(pl.dx[k]) > 1e-6f) pl.rowsUniform = false;
  }
  return pl;
}

/// Pixels x0 to x1 of a row whose colour starts at `col` and steps by `dx` a pixel: rounded once
/// here, then stepped in whole numbers (+0.5 folded into the start).
void shadedSpan(const Pixels& px, uint32_t* row, int x0, int x1, const float (&col)[4], const float (&dx)[4]) {
  int64_t fc[4], fd[4];
  for (int k = 0; k < 4; ++k) {
    fc[k] = int64_t(std::clamp(col[k], -1.0f, 256.0f) * 65536.0f) + 32768;
    fd[k] = int64_t(std::clamp(dx[k], -65536.0f, 65536.0f) * 65536.0f);
  }
  for (int x = x0; x < x1; ++x) {
    const uint32_t al = fixedByte(fc[3]);
    if (al == 255)
      row[x] = px.pack(fixedByte(fc[0]), fixedByte(fc[1]), fixedByte(fc[2]), 255);
    else if (al != 0)
      row[x] = px.blend(row[x], fixedByte(fc[0]), fixedByte(fc[1]), fixedByte(fc[2]), al);
    for (int k = 0; k < 4; ++k) fc[k] += fd[k];
  }
}

void triangle(const Target& t, const Vertex& va, const Vertex& vb, const Vertex& vc) {
  Corner p[3];
  if (!sortedCorners(va, vb, vc, p)) return;
  const Corner &a = p[0], &b = p[1], &c = p[2];

  const float area2 = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
  if (!(std::fabs(area2) > 1e-9f)) return;

  // Rows whose pixel centres lie in [a.y, c.y).
  const int rowFrom = ceilIn(a.y - 0.5f, t.height), rowTo = ceilIn(c.y - 0.5f, t.height);
  if (rowFrom >= rowTo) return;

  const Planes pl = planesOf(a, b, c, area2);
  const float longSlope = (c.x - a.x) / (c.y - a.y);
  const float upperSlope = b.y > a.y ? (b.x - a.x) / (b.y - a.y) : 0.0f;
  const float lowerSlope = c.y > b.y ? (c.x - b.x) / (c.y - b.y) : 0.0f;
  const Pixels px{t};
  const uint32_t ur = toByte(a.c[0]), ug = toByte(a.c[1]), ub = toByte(a.c[2]), ua = toByte(a.c[3]);
  if (pl.uniform && ua == 0) return;

  for (int y = rowFrom; y < rowTo; ++y) {
    const float yc = float(y) + 0.5f;
    const float xLong = a.x + (yc - a.y) * longSlope;
    const float xShort = yc < b.y ? a.x + (yc - a.y) * upperSlope : b.x + (yc - b.y) * lowerSlope;
    const float left = std::min(xLong, xShort), right = std::max(xLong, xShort);
    // Pixels whose centres lie in [left, right).
    const int x0 = ceilIn(left - 0.5f, t.width), x1 = ceilIn(right - 0.5f, t.width);
    if (x0 >= x1) continue;
    uint32_t* row = t.pixels + ptrdiff_t(y) * t.stride;
    if (pl.uniform) {
      px.solid(row, x0, x1, ur, ug, ub, ua);
      continue;
    }
    float col[4];
    const float fx = float(x0) + 0.5f - a.x, fy = yc - a.y;
    for (int k = 0; k < 4; ++k) col[k] = a.c[k] + pl.dx[k] * fx + pl.dy[k] * fy;
    if (pl.rowsUniform)
      px.solid(row, x0, x1, toByte(col[0]), toByte(col[1]), toByte(col[2]), toByte(col[3]));
    else
      shadedSpan(px, row, x0, x1, col, pl.dx);
  }
}

}  // namespace

void triangles(const Target& target, std::span<const Vertex> vertices) {
  if (!target.pixels || target.width <= 0 || target.height <= 0) return;
  for (size_t i = 0; i + 2 < vertices.size(); i += 3) triangle(target, vertices[i], vertices[i + 1], vertices[i + 2]);
}

}  // namespace ka::raster
