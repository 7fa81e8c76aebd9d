#pragma once
// A Painter that keeps every triangle it is given, and answers what a viewer would see at a
// point: the triangles' alphas composited over each other.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "platform/draw/draw.h"

namespace ka::test {

inline float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

struct Triangle {
  Vertex a, b, c;
  float area() const { return std::fabs(cross(b.pos - a.pos, c.pos - a.pos)) / 2; }
  /// Barycentric weights of p, or false when p is not strictly inside.
  ///
  /// A rasteriser gives a pixel on an edge shared by two triangles to one of them. Points are
  /// nudged by a tiny odd offset before the test to the same end: a sample that falls exactly
  /// on a shared edge is counted once, not twice.
  bool weights(Vec2 p, float& wa, float& wb, float& wc) const {
    p += Vec2{3.7e-4f, 7.1e-4f};
    const float d = cross(b.pos - a.pos, c.pos - a.pos);
    if (d == 0) return false;
    wa = cross(b.pos - p, c.pos - p) / d;
    wb = cross(c.pos - p, a.pos - p) / d;
    wc = 1 - wa - wb;
    return wa > 0 && wb > 0 && wc > 0;
  }
  bool contains(Vec2 p) const {
    float wa, wb, wc;
    return weights(p, wa, wb, wc);
  }
};

class RecordingPainter : public Painter {
 public:
  std::vector<Triangle> tris;
  int calls = 0;

  void clear(Color) override {}
  void triangles(std::span<const Vertex> v) override {
    ++calls;
    EXPECT_EQ(v.size() % 3, 0u) << "triangles come in threes";
    for (size_t i = 0; i + 2 < v.size(); i += 3) tris.push_back({v[i], v[i + 1], v[i + 2]});
  }
  void text(std::string_view, Vec2, float, Color, TextAlign) override {}
  Vec2 measureText(std::string_view s, float h) override { return {float(s.size()) * h / 2, h}; }

  /// Alpha seen at p once every triangle covering it is blended on.
  float coverage(Vec2 p) const {
    float clear = 1;
    for (const Triangle& t : tris) {
      float wa, wb, wc;
      if (!t.weights(p, wa, wb, wc)) continue;
      const float alpha = std::clamp(wa * t.a.color.a + wb * t.b.color.a + wc * t.c.color.a, 0.0f, 1.0f);
      clear *= 1 - alpha;
    }
    return 1 - clear;
  }
  /// Triangles drawn at full strength: all three corners at the given alpha.
  std::vector<Triangle> solid(float alpha = 1) const {
    std::vector<Triangle> out;
    for (const Triangle& t : tris)
      if (t.a.color.a == alpha && t.b.color.a == alpha && t.c.color.a == alpha) out.push_back(t);
    return out;
  }
  bool allFinite() const {
    for (const Triangle& t : tris)
      for (const Vertex* v : {&t.a, &t.b, &t.c})
        if (!std::isfinite(v->pos.x) || !std::isfinite(v->pos.y)) return false;
    return true;
  }
};

/// Shape helpers shared by the geometry tests.
inline double polygonArea(std::span<const Vec2> pts) {
  double s = 0;
  for (size_t i = 0; i < pts.size(); ++i) s += double(cross(pts[i], pts[(i + 1) % pts.size()]));
  return s / 2;  // positive when clockwise on screen
}

inline bool insidePolygon(Vec2 p, std::span<const Vec2> pts) {
  bool in = false;
  for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
    const Vec2 a = pts[i], b = pts[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

inline float distanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const float l2 = ab.x * ab.x + ab.y * ab.y;
  const float t = l2 > 0 ? std::clamp(((p - a).x * ab.x + (p - a).y * ab.y) / l2, 0.0f, 1.0f) : 0.0f;
  return (p - (a + ab * t)).length();
}

inline float distanceToPath(Vec2 p, std::span<const Vec2> pts, bool closed) {
  float best = INFINITY;
  const size_t edges = closed ? pts.size() : pts.size() - 1;
  for (size_t i = 0; i < edges; ++i) best = std::min(best, distanceToSegment(p, pts[i], pts[(i + 1) % pts.size()]));
  return best;
}

}  // namespace ka::test
