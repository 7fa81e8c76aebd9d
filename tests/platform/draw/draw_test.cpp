// The shapes of paint:: as a viewer would see them: what is covered, what is not, and how
// strongly, checked on the triangles a recording painter was given.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "kit/recording_painter.h"
#include "platform/draw/draw.h"

namespace ka {
namespace {

using test::distanceToPath;
using test::insidePolygon;
using test::polygonArea;
using test::RecordingPainter;

struct Shape {
  std::string name;
  std::vector<Vec2> points;
};

std::vector<Vec2> star(Vec2 c, float outer, float inner, int tips) {
  std::vector<Vec2> pts;
  for (int i = 0; i < 2 * tips; ++i) {
    const float r = i % 2 ? inner : outer, a = -kPi / 2 + i * kPi / tips;
    pts.push_back(c + Vec2{std::cos(a), std::sin(a)} * r);
  }
  return pts;
}

std::vector<Vec2> reversed(std::vector<Vec2> v) {
  std::reverse(v.begin(), v.end());
  return v;
}

/// Simple polygons with the awkward features ear clipping trips on: reflex corners, reflex
/// vertices lined up with a diagonal, straight runs and a comb of narrow slots.
std::vector<Shape> concaveShapes() {
  std::vector<Shape> shapes = {
      {"L", {{10, 10}, {60, 10}, {60, 30}, {30, 30}, {30, 80}, {10, 80}}},
      {"U", {{10, 10}, {30, 10}, {30, 60}, {70, 60}, {70, 10}, {90, 10}, {90, 80}, {10, 80}}},
      {"arrow", {{10, 40}, {50, 10}, {50, 30}, {90, 30}, {90, 50}, {50, 50}, {50, 70}}},
      {"comb",
       {{10, 10},
        {20, 10},
        {20, 60},
        {30, 60},
        {30, 10},
        {40, 10},
        {40, 60},
        {50, 60},
        {50, 10},
        {60, 10},
        {60, 80},
        {10, 80}}},
      {"straight runs", {{10, 10}, {30, 10}, {50, 10}, {50, 30}, {50, 50}, {30, 50}, {30, 30}, {10, 30}}},
      // Two reflex corners on one horizontal line: a diagonal along it touches both.
      {"notches", {{10, 10}, {90, 10}, {90, 50}, {60, 50}, {50, 40}, {40, 50}, {10, 50}}},
      {"star", star({50, 50}, 45, 18, 5)},
      {"sawtooth", {{0, 50}, {10, 20}, {20, 50}, {30, 20}, {40, 50}, {50, 20}, {60, 50}, {60, 70}, {0, 70}}},
  };
  const size_t n = shapes.size();
  for (size_t i = 0; i < n; ++i) shapes.push_back({shapes[i].name + " reversed", reversed(shapes[i].points)});
  return shapes;
}

/// Points on a grid over the shape's bounds, off any round coordinate so none sits exactly on
/// an edge or diagonal.
template <typename Visit>
void sampleGrid(std::span<const Vec2> pts, float step, float margin, Visit visit) {
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (Vec2 p : pts) x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  for (float y = y0 - margin + 0.137f; y <= y1 + margin; y += step)
    for (float x = x0 - margin + 0.291f; x <= x1 + margin; x += step) visit(Vec2{x, y});
}

TEST(PaintPolygon, ConcaveShapesAreCoveredExactlyOnceInEitherWinding) {
  for (const Shape& shape : concaveShapes()) {
    SCOPED_TRACE(shape.name);
    RecordingPainter p;
    paint::polygon(p, shape.points, Color(1, 0, 0));
    const auto solid = p.solid();

    double area = 0;
    for (const auto& t : solid) {
      EXPECT_GT(t.area(), 1e-4) << "no zero-area slivers";
      area += t.area();
    }
    EXPECT_NEAR(area, std::fabs(polygonArea(shape.points)), 1e-3 * std::fabs(polygonArea(shape.points)));

    int inside = 0;
    sampleGrid(shape.points, 1.3f, 3, [&](Vec2 q) {
      const float edge = distanceToPath(q, shape.points, true);
      const int covering = int(std::count_if(solid.begin(), solid.end(), [&](const auto& t) { return t.contains(q); }));
      if (insidePolygon(q, shape.points) && edge > 0.01f) {
        ++inside;
        ASSERT_EQ(covering, 1) << "at " << q.x << "," << q.y;
        ASSERT_NEAR(p.coverage(q), 1.0f, 1e-4f) << "at " << q.x << "," << q.y;
      } else if (!insidePolygon(q, shape.points) && edge > 0.01f) {
        ASSERT_EQ(covering, 0) << "at " << q.x << "," << q.y;
        // The feathered edge reaches at most one pixel out, even at a mitred corner.
        if (edge > 1.1f) {
          ASSERT_EQ(p.coverage(q), 0.0f) << "at " << q.x << "," << q.y;
        }
      }
    });
    EXPECT_GT(inside, 100);
  }
}

TEST(PaintPolygon, EdgesFadeOutOverOnePixelWithoutAStep) {
  for (float alpha : {1.0f, 0.5f}) {
    RecordingPainter p;
    paint::rect(p, {10, 10, 20, 20}, Color(1, 1, 1, alpha));
    // Across the left edge, from inside to a pixel out: solid, then falling evenly to clear.
    for (float x : {10.2f, 10.01f}) EXPECT_NEAR(p.coverage({x, 20}), alpha, 1e-3f) << x;
    for (float out : {0.01f, 0.25f, 0.5f, 0.75f, 0.99f})
      EXPECT_NEAR(p.coverage({10 - out, 20}), alpha * (1 - out), 2e-3f) << out;
    EXPECT_EQ(p.coverage({8.99f, 20}), 0.0f);
  }
}

TEST(PaintPolygon, GradientRunsFromTopToBottomOfTheShape) {
  const Color top(1, 0, 0), bottom(0, 0, 1);
  const std::vector<Vec2> pts = {{0, 20}, {40, 20}, {40, 60}, {20, 40}, {0, 120}};
  RecordingPainter p;
  paint::polygonGradient(p, pts, top, bottom);
  ASSERT_FALSE(p.solid().empty());
  for (const auto& t : p.solid()) {
    for (const Vertex* v : {&t.a, &t.b, &t.c}) {
      const float share = (v->pos.y - 20) / 100;
      EXPECT_NEAR(v->color.r, 1 - share, 1e-5f);
      EXPECT_NEAR(v->color.b, share, 1e-5f);
    }
  }
}

struct StrokeCase {
  std::string name;
  std::vector<Vec2> points;
  float width;
  bool exactAlpha;  // false where edges are too short for shared corners and bands may overlap
};

std::vector<StrokeCase> outlineCases() {
  std::vector<StrokeCase> cases;
  const std::vector<Vec2> square = {{20, 20}, {80, 20}, {80, 80}, {20, 80}};
  const std::vector<Vec2> ell = {{10, 10}, {60, 10}, {60, 30}, {30, 30}, {30, 80}, {10, 80}};
  const std::vector<Vec2> spike = {{10, 50}, {100, 45}, {100, 55}};  // a corner of about 6 degrees
  for (float w : {1.5f, 4.0f, 9.0f}) {
    const std::string ws = " w" + std::to_string(int(w * 10));
    cases.push_back({"square" + ws, square, w, true});
    cases.push_back({"square reversed" + ws, reversed(square), w, true});
    cases.push_back({"L" + ws, ell, w, true});
    cases.push_back({"L reversed" + ws, reversed(ell), w, true});
    cases.push_back({"star" + ws, star({50, 50}, 45, 18, 5), w, true});
    cases.push_back({"spike" + ws, spike, w, false});
    cases.push_back({"rounded box" + ws, paint::roundedRectPoints({10, 10, 120, 50}, 14), w, true});
  }
  return cases;
}

/// Every point within the solid core of the band, at every edge and all round every corner,
/// must be covered, and (where corners are shared) covered once, at exactly the colour's alpha.
void expectSolidBand(const RecordingPainter& p, const StrokeCase& c, bool closed, float alpha) {
  const float core = c.width / 2 - 0.5f;
  const size_t n = c.points.size(), edges = closed ? n : n - 1;
  auto check = [&](Vec2 q, const char* where) {
    const float seen = p.coverage(q);
    if (c.exactAlpha)
      ASSERT_NEAR(seen, alpha, 2e-3f) << where << " at " << q.x << "," << q.y;
    else
      ASSERT_GE(seen, alpha - 2e-3f) << where << " at " << q.x << "," << q.y;
  };
  for (size_t e = 0; e < edges; ++e) {
    const Vec2 a = c.points[e], b = c.points[(e + 1) % n];
    const Vec2 d = (b - a) / (b - a).length(), nn{-d.y, d.x};
    for (float t = 0; t <= 1.0001f; t += 0.05f)
      for (float u = -core; u <= core + 1e-4f; u += std::max(core / 3, 0.01f)) check(a + (b - a) * t + nn * u, "edge");
  }
  // Round every corner, the wedge where gaps open. Rounded joins are chords of an arc, which
  // cut inside the true circle by up to 3.5% of its radius.
  const size_t first = closed ? 0 : 1, last = closed ? n : n - 1;
  for (size_t v = first; v < last; ++v)
    for (int i = 0; i < 72; ++i) {
      const float a = i * 2 * kPi / 72;
      for (float r : {core * 0.5f, core * 0.96f}) check(c.points[v] + Vec2{std::cos(a), std::sin(a)} * r, "corner");
    }
}

TEST(PaintOutline, LeavesNoGapAtAnyCornerAndNeverDoublesTheColour) {
  for (const StrokeCase& c : outlineCases()) {
    SCOPED_TRACE(c.name);
    for (float alpha : {1.0f, 0.5f}) {
      RecordingPainter p;
      paint::outline(p, c.points, c.width, Color(0, 0, 0, alpha));
      EXPECT_EQ(p.calls, 1);
      expectSolidBand(p, c, true, alpha);
      // The middle of the shape is not filled, and nothing reaches past the longest miter.
      const float reach = 2 * (c.width / 2 + 0.5f) + 0.1f;
      sampleGrid(c.points, 2.1f, reach + 4, [&](Vec2 q) {
        if (distanceToPath(q, c.points, true) > reach) {
          ASSERT_EQ(p.coverage(q), 0.0f) << q.x << "," << q.y;
        }
      });
    }
  }
}

TEST(PaintPolyline, JoinsItsCornersButLeavesItsEndsOpen) {
  // A U: its two ends are close to each other but must not be joined.
  const StrokeCase u{"U", {{10, 10}, {10, 60}, {40, 60}, {40, 10}}, 6, true};
  for (float alpha : {1.0f, 0.4f}) {
    RecordingPainter p;
    paint::polyline(p, u.points, u.width, Color(0, 1, 0, alpha));
    expectSolidBand(p, u, false, alpha);
    EXPECT_EQ(p.coverage({25, 10}), 0.0f) << "the open side of the U";
    EXPECT_EQ(p.coverage({25, 30}), 0.0f) << "inside the U";
    // Square ends: solid up to the end point, fading out over the next pixel.
    EXPECT_NEAR(p.coverage({10, 10.2f}), alpha, 2e-3f);
    EXPECT_NEAR(p.coverage({10, 9.5f}), alpha / 2, 2e-3f);
    EXPECT_EQ(p.coverage({10, 8.9f}), 0.0f);
  }
}

TEST(PaintPolyline, HairlinesKeepTheirInkByFading) {
  RecordingPainter p;
  paint::line(p, {10, 10}, {50, 10}, 0.5f, Color(1, 1, 1));
  EXPECT_NEAR(p.coverage({30, 10}), 0.5f, 1e-3f);
  EXPECT_EQ(p.coverage({30, 11.01f}), 0.0f);
}

TEST(PaintCircle, SegmentCountFollowsTheRadiusAndChordsStayWithinAQuarterPixel) {
  size_t previous = 0;
  for (float r : {0.5f, 2.0f, 10.0f, 40.0f, 150.0f, 600.0f, 3000.0f}) {
    SCOPED_TRACE(r);
    const Vec2 c{1000, 1000};
    const std::vector<Vec2> pts = paint::circlePoints(c, r);
    ASSERT_GE(pts.size(), 12u);
    EXPECT_GE(pts.size(), previous);
    previous = pts.size();
    EXPECT_GT(polygonArea(pts), 0) << "clockwise on screen";
    for (size_t i = 0; i < pts.size(); ++i) {
      EXPECT_NEAR((pts[i] - c).length(), r, 1e-3f * r + 1e-3f);
      const Vec2 mid = (pts[i] + pts[(i + 1) % pts.size()]) / 2;
      EXPECT_LE(r - (mid - c).length(), 0.26f + 1e-3f * r);
    }
  }
  EXPECT_LT(paint::circlePoints({0, 0}, 10).size(), paint::circlePoints({0, 0}, 300).size());
}

TEST(PaintCircle, DiscAndRingCoverWhatTheyShould) {
  const Vec2 c{100, 100};
  RecordingPainter disc;
  paint::circle(disc, c, 30, Color(1, 1, 1));
  RecordingPainter ring;
  paint::ring(ring, c, 30, 8, Color(1, 1, 1, 0.5f));  // translucent: overlaps would show
  for (int i = 0; i < 90; ++i) {
    const Vec2 d{std::cos(i * kPi / 45), std::sin(i * kPi / 45)};
    SCOPED_TRACE(i);
    EXPECT_NEAR(disc.coverage(c + d * 29.7f), 1.0f, 1e-4f);
    EXPECT_EQ(disc.coverage(c + d * 31.1f), 0.0f);
    for (float r : {26.8f, 30.0f, 33.1f}) EXPECT_NEAR(ring.coverage(c + d * r), 0.5f, 2e-3f) << r;
    EXPECT_EQ(ring.coverage(c + d * 24.9f), 0.0f);
    EXPECT_EQ(ring.coverage(c + d * 35.1f), 0.0f);
  }
  EXPECT_NEAR(disc.coverage(c), 1.0f, 1e-4f);
  EXPECT_EQ(ring.coverage(c), 0.0f);

  RecordingPainter thick;  // wider than its radius: the hole closes
  paint::ring(thick, c, 10, 30, Color(1, 1, 1));
  EXPECT_NEAR(thick.coverage(c), 1.0f, 1e-4f);
  EXPECT_NEAR(thick.coverage(c + Vec2{24, 0}), 1.0f, 1e-4f);
}

TEST(PaintCircle, ShadedDiscIsLitFromTheTopLeft) {
  const Vec2 c{100, 100};
  const Color inner(1, 1, 1), outer(0, 0, 0.5f);
  RecordingPainter p;
  paint::circleShaded(p, c, 40, inner, outer);
  bool sawHighlight = false;
  for (const auto& t : p.solid())
    for (const Vertex* v : {&t.a, &t.b, &t.c}) {
      if (v->color == inner) {
        sawHighlight = true;
        EXPECT_LT(v->pos.x, c.x);
        EXPECT_LT(v->pos.y, c.y);
      }
      if (std::fabs((v->pos - c).length() - 40) < 0.01f) {
        EXPECT_EQ(v->color, outer) << "the rim";
      }
    }
  EXPECT_TRUE(sawHighlight);
  EXPECT_NEAR(p.coverage(c + Vec2{0, 39}), 1.0f, 1e-4f);
  EXPECT_NEAR(p.coverage(c + Vec2{-27, -27}), 1.0f, 1e-4f);
}

TEST(PaintRoundedRect, PointsStayInTheBoxRunClockwiseAndClampTheRadius) {
  struct Case {
    Rect r;
    float radius;
    float expectRadius;
  };
  const Case cases[] = {
      {{0, 0, 100, 50}, 10, 10}, {{0, 0, 100, 50}, 0, 0},  {{0, 0, 100, 50}, -5, 0},
      {{0, 0, 100, 50}, 80, 25}, {{5, 7, 40, 40}, 20, 20}, {{-30, 12, 3, 90}, 2, 1.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.r.w) + "x" + std::to_string(c.r.h) + " r" + std::to_string(c.radius));
    const std::vector<Vec2> pts = paint::roundedRectPoints(c.r, c.radius);
    ASSERT_GE(pts.size(), 4u);
    if (c.expectRadius == 0) {
      EXPECT_EQ(pts.size(), 4u);
    }
    EXPECT_GT(polygonArea(pts), 0) << "clockwise on screen";
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (size_t i = 0; i < pts.size(); ++i) {
      const Vec2 q = pts[i];
      x0 = std::min(x0, q.x), y0 = std::min(y0, q.y), x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
      EXPECT_GT((q - pts[(i + 1) % pts.size()]).length(), 1e-3f) << "no repeated points";
      // Convex: every turn goes the same way.
      const Vec2 a = pts[(i + pts.size() - 1) % pts.size()], b = pts[(i + 1) % pts.size()];
      EXPECT_GE(test::cross(q - a, b - q), -1e-3f);
    }
    EXPECT_NEAR(x0, c.r.x, 1e-3f);
    EXPECT_NEAR(y0, c.r.y, 1e-3f);
    EXPECT_NEAR(x1, c.r.x + c.r.w, 1e-3f);
    EXPECT_NEAR(y1, c.r.y + c.r.h, 1e-3f);
    // Chords cut inside the true arcs by at most a quarter pixel.
    const double exact = c.r.w * c.r.h - (4 - kPi) * c.expectRadius * c.expectRadius;
    const double perimeter = 2 * (c.r.w + c.r.h) - (8 - 2 * kPi) * c.expectRadius;
    EXPECT_LE(polygonArea(pts), exact + 1e-3);
    EXPECT_GE(polygonArea(pts), exact - 0.25 * perimeter);
  }
}

TEST(PaintRoundedRect, FilledGradientAndOutlineFollowTheSameCorners) {
  const Rect r{20, 20, 100, 60};
  RecordingPainter fill, grad, line;
  paint::roundedRect(fill, r, 15, Color(1, 1, 1));
  paint::roundedRectGradient(grad, r, 15, Color(1, 0, 0), Color(0, 0, 1));
  paint::roundedRectOutline(line, r, 15, 4, Color(1, 1, 1));
  // The corner of the box is outside the rounding; a point just inside the arc is not.
  EXPECT_EQ(fill.coverage({21, 21}), 0.0f);
  EXPECT_EQ(grad.coverage({21, 21}), 0.0f);
  EXPECT_EQ(line.coverage({21, 21}), 0.0f);
  const Vec2 arc = Vec2{35, 35} + Vec2{-1, -1} * (15 / std::sqrt(2.0f));
  EXPECT_NEAR(fill.coverage(arc + Vec2{1, 1}), 1.0f, 1e-4f);
  EXPECT_NEAR(line.coverage(arc), 1.0f, 1e-4f);
  EXPECT_NEAR(line.coverage(r.center()), 0.0f, 1e-4f);
  EXPECT_NEAR(grad.coverage(r.center()), 1.0f, 1e-4f);
}

TEST(Paint, DegenerateOrBrokenInputDrawsNothingAndNeverHangs) {
  const float nan = std::nanf("");
  const std::vector<Vec2> two = {{0, 0}, {10, 10}};
  const std::vector<Vec2> flat = {{0, 0}, {10, 0}, {20, 0}, {5, 0}};
  const std::vector<Vec2> same = {{5, 5}, {5, 5}, {5, 5}};
  const std::vector<Vec2> broken = {{0, 0}, {nan, 3}, {10, 10}};
  const std::vector<Vec2> square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  const std::pair<const char*, std::function<void(Painter&)>> nothing[] = {
      {"polygon of two points", [&](Painter& p) { paint::polygon(p, two, Color()); }},
      {"polygon without area", [&](Painter& p) { paint::polygon(p, flat, Color()); }},
      {"polygon of one repeated point", [&](Painter& p) { paint::polygon(p, same, Color()); }},
      {"polygon with NaN", [&](Painter& p) { paint::polygon(p, broken, Color()); }},
      {"empty polygon", [&](Painter& p) { paint::polygonGradient(p, {}, Color(), Color()); }},
      {"outline of zero width", [&](Painter& p) { paint::outline(p, square, 0, Color()); }},
      {"outline of NaN width", [&](Painter& p) { paint::outline(p, square, nan, Color()); }},
      {"polyline of one point", [&](Painter& p) { paint::polyline(p, std::span(square).first(1), 3, Color()); }},
      {"line of no length",
       [&](Painter& p) {
         paint::line(p, {3, 3}, {3, 3}, 3, Color());
       }},
      {"circle of zero radius",
       [&](Painter& p) {
         paint::circle(p, {0, 0}, 0, Color());
       }},
      {"circle of negative radius",
       [&](Painter& p) {
         paint::circleShaded(p, {0, 0}, -4, Color(), Color());
       }},
      {"circle at NaN",
       [&](Painter& p) {
         paint::circle(p, {nan, 0}, 5, Color());
       }},
      {"ring of zero width",
       [&](Painter& p) {
         paint::ring(p, {0, 0}, 5, 0, Color());
       }},
      {"empty rect",
       [&](Painter& p) {
         paint::rect(p, {0, 0, 0, 10}, Color());
       }},
      {"inside-out rounded rect",
       [&](Painter& p) {
         paint::roundedRect(p, {0, 0, -10, 10}, 2, Color());
       }},
  };
  for (const auto& [name, draw] : nothing) {
    SCOPED_TRACE(name);
    RecordingPainter p;
    draw(p);
    EXPECT_TRUE(p.tris.empty());
  }

  // A shape that crosses itself breaks the contract; it may draw roughly but must finish.
  const std::vector<Vec2> bowtie = {{0, 0}, {40, 40}, {40, 0}, {0, 40}};
  const std::vector<Vec2> twiceRound = [] {
    std::vector<Vec2> v;
    for (int i = 0; i < 40; ++i) v.push_back(Vec2{std::cos(i * kPi / 10), std::sin(i * kPi / 10)} * (20.0f + i));
    return v;
  }();
  for (const auto* pts : {&bowtie, &twiceRound}) {
    RecordingPainter p;
    paint::polygon(p, *pts, Color());
    paint::outline(p, *pts, 3, Color());
    EXPECT_TRUE(p.allFinite());
  }
  // A path that doubles back on itself gets a rounded end, not a spike or a hole.
  RecordingPainter back;
  const std::vector<Vec2> hairpin = {{10, 10}, {60, 10}, {20, 10}};
  paint::polyline(back, hairpin, 6, Color());
  EXPECT_TRUE(back.allFinite());
  EXPECT_NEAR(back.coverage({62, 10}), 1.0f, 1e-4f);
  EXPECT_EQ(back.coverage({64.2f, 10}), 0.0f);
}

}  // namespace
}  // namespace ka
