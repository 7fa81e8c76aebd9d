// Shapes built from triangles. Everything here is plain geometry in screen pixels (y down);
// the only output is Painter::triangles, so the same shapes draw into a window, an offscreen
// surface or a test's recorder.

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "platform/draw/draw.h"

namespace ka::paint {
namespace {

/// How far a chord may stray from the true curve, in pixels. A quarter pixel keeps curves
/// smooth at any size without spending triangles on small ones.
constexpr float kCurveTolerance = 0.25f;
constexpr int kMinCircleSegments = 12;
constexpr int kMaxCircleSegments = 512;
/// A corner sharper than this (miter length over half the width) gets a round join instead
/// of a miter, so thin spikes do not grow long points.
constexpr float kMiterLimit = 2.0f;
/// Points closer than this are the same point.
constexpr float kSamePoint = 1e-4f;

float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
Vec2 normalized(Vec2 v) {
  const float l = v.length();
  return l > 0 ? v / l : Vec2{};
}
bool finite(Vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

Color mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

/// Twice the signed area; positive for points that run clockwise on screen.
float doubleArea(std::span<const Vec2> pts) {
  float sum = 0;
  for (size_t i = 0, n = pts.size(); i < n; ++i) sum += cross(pts[i], pts[(i + 1) % n]);
  return sum;
}

/// Drops non-finite input, consecutive repeats and (for closed shapes) a last point that
/// repeats the first. Returns false when anything was not finite: such a shape is not drawn.
bool cleanPoints(std::span<const Vec2> in, bool closed, std::vector<Vec2>& out) {
  out.clear();
  out.reserve(in.size());
  for (Vec2 p : in) {
    if (!finite(p)) return false;
    if (!out.empty() && (p - out.back()).length() <= kSamePoint) continue;
    out.push_back(p);
  }
  if (closed) {
    while (out.size() > 1 && (out.back() - out.front()).length() <= kSamePoint) out.pop_back();
  }
  return true;
}

/// Segments for a whole circle of this radius, so each chord stays within the tolerance.
int circleSegments(float radius) {
  if (!(radius > 0)) return 0;
  const float ratio = 1.0f - kCurveTolerance / radius;
  if (ratio <= 0) return kMinCircleSegments;
  const float half = std::acos(ratio);  // half the angle one chord may span
  const int n = int(std::ceil(kPi / half));
  return std::clamp(n, kMinCircleSegments, kMaxCircleSegments);
}

/// Steps for an arc of `angle` radians at this radius.
int arcSteps(float radius, float angle) {
  const int full = circleSegments(radius);
  return std::max(1, int(std::ceil(full * std::fabs(angle) / (2 * kPi))));
}

/// Appends a few items. Shapes grow their lists a triangle or two at a time, thousands of times a
/// frame, and the library's range insert costs far more a call than the copies it makes.
template <typename T, size_t N>
void append(std::vector<T>& out, const T (&items)[N]) {
  for (const T& item : items) out.push_back(item);
}

void pushTriangle(std::vector<Vertex>& out, Vec2 a, Vec2 b, Vec2 c, Color color) {
  out.push_back({a, color});
  out.push_back({b, color});
  out.push_back({c, color});
}

bool pointInTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  // The triangle is clockwise on screen (positive area); on an edge counts as inside, so a
  // reflex vertex touching a candidate diagonal rejects it.
  return cross(b - a, p - a) >= 0 && cross(c - b, p - b) >= 0 && cross(a - c, p - c) >= 0;
}

/// The corners of an outline by point index, for ear clipping.
struct Corners {
  const std::vector<Vec2>& pts;

  float turn(int a, int b, int c) const { return cross(pts[b] - pts[a], pts[c] - pts[b]); }
  bool nearlyStraight(int a, int b, int c) const {
    const Vec2 u = pts[b] - pts[a], v = pts[c] - pts[b];
    return std::fabs(cross(u, v)) <= 1e-6f * u.length() * v.length();
  }
};

bool isConvex(const Corners& cs, const std::vector<int>& ring) {
  const size_t n = ring.size();
  for (size_t k = 0; k < n; ++k) {
    if (cs.turn(ring[(k + n - 1) % n], ring[k], ring[(k + 1) % n]) < 0 &&
        !cs.nearlyStraight(ring[(k + n - 1) % n], ring[k], ring[(k + 1) % n]))
      return false;
  }
  return true;
}

void fan(const Corners& cs, const std::vector<int>& ring, std::vector<int>& tris) {
  for (size_t k = 1; k + 1 < ring.size(); ++k) {
    if (cs.turn(ring[0], ring[k], ring[k + 1]) <= 0) continue;  // a straight run adds nothing
    append(tris, {ring[0], ring[int(k)], ring[int(k) + 1]});
  }
}

bool isEar(const Corners& cs, const std::vector<int>& ring, size_t k) {
  const std::vector<Vec2>& pts = cs.pts;
  const size_t m = ring.size();
  const int a = ring[(k + m - 1) % m], b = ring[k], c = ring[(k + 1) % m];
  for (size_t j = 0; j < m; ++j) {
    const int v = ring[j];
    if (v == a || v == b || v == c) continue;
    // Only a reflex vertex can sit inside an ear of a simple polygon.
    if (cs.turn(ring[(j + m - 1) % m], v, ring[(j + 1) % m]) > 0) continue;
    const Vec2 p = pts[v];
    if ((p - pts[a]).length() <= kSamePoint || (p - pts[b]).length() <= kSamePoint ||
        (p - pts[c]).length() <= kSamePoint)
      continue;
    if (pointInTriangle(p, pts[a], pts[b], pts[c])) return false;
  }
  return true;
}

/// No ear left means the outline crosses itself or rounding got in the way. Cuts the most
/// convex corner anyway so clipping always ends; a crossing shape draws roughly. Returns the
/// corner to remove.
size_t cutBestCorner(const Corners& cs, const std::vector<int>& ring, std::vector<int>& tris) {
  const size_t m = ring.size();
  size_t best = 0;
  float bestTurn = -INFINITY;
  for (size_t j = 0; j < m; ++j) {
    const float t = cs.turn(ring[(j + m - 1) % m], ring[j], ring[(j + 1) % m]);
    if (t > bestTurn) bestTurn = t, best = j;
  }
  if (bestTurn > 0) append(tris, {ring[(best + m - 1) % m], ring[best], ring[(best + 1) % m]});
  return best;
}

void clipEars(const Corners& cs, std::vector<int>& ring, std::vector<int>& tris) {
  size_t k = 0, misses = 0;
  while (ring.size() > 3) {
    const size_t m = ring.size();
    k %= m;
    const int a = ring[(k + m - 1) % m], b = ring[k], c = ring[(k + 1) % m];
    bool remove = false;
    if (cs.nearlyStraight(a, b, c)) {
      remove = true;  // a straight run or a zero-width spike: dropping it loses no area
    } else if (cs.turn(a, b, c) > 0 && isEar(cs, ring, k)) {
      append(tris, {a, b, c});
      remove = true;
    } else if (++misses >= m) {
      k = cutBestCorner(cs, ring, tris);
      remove = true;
    }
    if (remove) {
      ring.erase(ring.begin() + std::ptrdiff_t(k));
      misses = 0;
      k = (k == 0 ? ring.size() - 1 : k - 1);  // the corner before it has changed: look again
    } else {
      ++k;
    }
  }
  if (cs.turn(ring[0], ring[1], ring[2]) > 0 && !cs.nearlyStraight(ring[0], ring[1], ring[2]))
    append(tris, {ring[0], ring[1], ring[2]});
}

/// Triangulates a simple polygon by ear clipping. `pts` must already be cleaned. Appends
/// index triples, each triangle with positive area.
void triangulate(const std::vector<Vec2>& pts, std::vector<int>& tris) {
  const size_t n = pts.size();
  if (n < 3) return;
  std::vector<int> ring(n);
  std::iota(ring.begin(), ring.end(), 0);
  if (doubleArea(pts) < 0) std::reverse(ring.begin(), ring.end());

  const Corners cs{pts};
  // Convex outlines, the common case (circles, rounded boxes), need no search: a fan will do.
  if (isConvex(cs, ring))
    fan(cs, ring, tris);
  else
    clipEars(cs, ring, tris);
}

/// One edge of a band across a path: its offset along the path's left normal (-dy, dx) and
/// the share of the colour's alpha it carries.
struct Level {
  float offset;
  float alpha;
};

/// Antialiasing: edges fade out over one pixel. A stroke's fade is centred on its edges; a
/// fill fades outward from its true edge, so the fill itself stays exactly the shape and the
/// fade never lies over it (which would show as a step in a translucent shape).
constexpr float kFeather = 1.0f;

/// Points of an arc round `center`, from unit direction `from` to the one that mirrors it
/// across `mid`, turning through `mid`.
void arcPoints(Vec2 center, float radius, Vec2 from, Vec2 mid, std::vector<Vec2>& out) {
  out.clear();
  const float a0 = std::atan2(from.y, from.x);
  const float delta = 2 * std::atan2(cross(from, mid), dot(from, mid));
  const int steps = arcSteps(radius, delta);
  for (int i = 0; i <= steps; ++i) {
    const float a = a0 + delta * float(i) / float(steps);
    out.push_back(center + Vec2{std::cos(a), std::sin(a)} * radius);
  }
}

/// A path being banded: its edges, the colour at each point and, for each point and level,
/// where that level's band line arrives at the point (in) and leaves it (out).
struct BandPath {
  const std::vector<Vec2>& pts;
  bool closed;
  std::span<const Level> levels;
  size_t n, lv, edges;
  std::vector<Vec2> dir, normal;
  std::vector<float> len;
  float maxAbs = 0;  ///< the largest level offset either side
  std::vector<Color> base;
  std::vector<Vec2> in, out;

  BandPath(const std::vector<Vec2>& points, bool isClosed, std::span<const Level> ls)
      : pts(points),
        closed(isClosed),
        levels(ls),
        n(points.size()),
        lv(ls.size()),
        edges(isClosed ? n : n - 1),
        dir(edges),
        normal(edges),
        len(edges),
        base(n) {
    for (size_t e = 0; e < edges; ++e) {
      const Vec2 d = pts[(e + 1) % n] - pts[e];
      len[e] = d.length();
      dir[e] = normalized(d);
      normal[e] = {-dir[e].y, dir[e].x};
    }
    for (const Level& l : levels) maxAbs = std::max(maxAbs, std::fabs(l.offset));
  }

  Color colorOf(size_t v, size_t k) const { return base[v].withAlpha(base[v].a * levels[k].alpha); }
  void setBoth(size_t v, size_t k, Vec2 p) { in[v * lv + k] = out[v * lv + k] = p; }
};

/// How the two edges at an inner vertex meet.
struct Corner {
  Vec2 c, n0, n1;
  float sumLen;
  Vec2 b;  ///< the unit bisector of the two normals
  float cosHalf;
  /// How far along each edge a shared point at offset 1 slides; it must stay within half
  /// of either edge, or the band folds over itself.
  float slide;
  float room;

  Corner(const BandPath& path, size_t v, size_t eIn, size_t eOut)
      : c(path.pts[v]), n0(path.normal[eIn]), n1(path.normal[eOut]) {
    const Vec2 sum = n0 + n1;
    sumLen = sum.length();
    b = sumLen > 1e-6f ? sum / sumLen : Vec2{};
    cosHalf = sumLen > 1e-6f ? dot(b, n1) : 0.0f;
    slide = cosHalf > 1e-6f ? std::sqrt(std::max(0.0f, 1 - cosHalf * cosHalf)) / cosHalf : INFINITY;
    room = 0.5f * std::min(path.len[eIn], path.len[eOut]);
  }
  bool fits(float offset) const { return offset == 0 || offset * slide <= room; }
  Vec2 shared(float offset) const { return c + b * (offset / cosHalf); }
};

/// Fills the outer wedge of a corner between the two edges' ends, band by band. `s` is +1
/// when the outer side is the normal's side.
void outerWedge(const BandPath& path, size_t v, size_t eIn, const Corner& corner, float s, bool innerShared,
                std::vector<Vertex>& tris, std::vector<Vec2>& arcLo, std::vector<Vec2>& arcHi) {
  const std::span<const Level> levels = path.levels;
  const Vec2 c = corner.c;
  const Vec2 from = corner.n0 * s;
  const Vec2 mid = corner.sumLen > 1e-6f ? corner.b * s : path.dir[eIn];  // a full reversal rounds off ahead
  for (size_t k = 0; k + 1 < path.lv; ++k) {
    const float e0 = s * levels[k].offset, e1 = s * levels[k + 1].offset;
    const size_t kLo = e0 <= e1 ? k : k + 1, kHi = e0 <= e1 ? k + 1 : k;
    const float lo = std::min(e0, e1), hi = std::max(e0, e1);
    if (hi <= 0) continue;  // wholly on the inner side
    const Color cLo = path.colorOf(v, kLo), cHi = path.colorOf(v, kHi);
    arcPoints(c, hi, from, mid, arcHi);
    if (lo <= 0) {
      // The band crosses the path: fan from where its inner line meets (or the corner).
      const Vec2 pivot = lo < 0 && innerShared ? corner.shared(levels[kLo].offset) : c;
      const Color cp = lo < 0 ? cLo : cHi;
      for (size_t i = 0; i + 1 < arcHi.size(); ++i)
        append(tris, {Vertex{pivot, cp}, Vertex{arcHi[i], cHi}, Vertex{arcHi[i + 1], cHi}});
    } else {
      arcPoints(c, lo, from, mid, arcLo);
      arcLo.resize(arcHi.size(), arcLo.back());  // same step count; guard anyway
      for (size_t i = 0; i + 1 < arcHi.size(); ++i) {
        const Vertex a{arcLo[i], cLo}, a1{arcLo[i + 1], cLo}, h{arcHi[i], cHi}, h1{arcHi[i + 1], cHi};
        append(tris, {a, h, h1, a, h1, a1});
      }
    }
  }
}

/// Where the band lines meet at inner vertex `v`, and the outer wedge where a miter will not do.
void joinAt(BandPath& path, size_t v, std::vector<Vertex>& tris, std::vector<Vec2>& arcLo, std::vector<Vec2>& arcHi) {
  const size_t lv = path.lv;
  const size_t eIn = (v + path.edges - 1) % path.edges, eOut = v % path.edges;
  const Corner corner(path, v, eIn, eOut);
  if (corner.cosHalf * kMiterLimit >= 1.0f && corner.fits(path.maxAbs)) {
    for (size_t k = 0; k < lv; ++k) path.setBoth(v, k, corner.shared(path.levels[k].offset));
    return;
  }
  // The outer side is the one the path turns away from: s = +1 when that is the normal's side.
  const float s = cross(path.dir[eIn], path.dir[eOut]) > 0 ? -1.0f : 1.0f;
  float maxInner = 0;
  for (const Level& l : path.levels)
    if (s * l.offset < 0) maxInner = std::max(maxInner, std::fabs(l.offset));
  const bool innerShared = corner.fits(maxInner);
  for (size_t k = 0; k < lv; ++k) {
    const float d = path.levels[k].offset;
    if (s * d < 0 && innerShared) {
      path.setBoth(v, k, corner.shared(d));
    } else {
      path.in[v * lv + k] = corner.c + corner.n0 * d;
      path.out[v * lv + k] = corner.c + corner.n1 * d;
    }
  }
  outerWedge(path, v, eIn, corner, s, innerShared, tris, arcLo, arcHi);
}

void joinVertices(BandPath& path, std::vector<Vertex>& tris) {
  const size_t n = path.n, lv = path.lv;
  path.in.resize(n * lv);
  path.out.resize(n * lv);
  std::vector<Vec2> arcLo, arcHi;
  for (size_t v = 0; v < n; ++v) {
    if (!path.closed && (v == 0 || v == n - 1)) {
      const Vec2 c = path.pts[v];
      const Vec2 nn = path.normal[v == 0 ? 0 : path.edges - 1];
      for (size_t k = 0; k < lv; ++k) path.setBoth(v, k, c + nn * path.levels[k].offset);
      continue;
    }
    joinAt(path, v, tris, arcLo, arcHi);
  }
}

void edgeBands(const BandPath& path, std::vector<Vertex>& tris) {
  const size_t lv = path.lv;
  // Most of a shape's triangles are these: the room for them all is made at once and written in
  // place, rather than grown six vertices at a time.
  const size_t from = tris.size();
  tris.resize(from + path.edges * (lv - 1) * 6);
  Vertex* at = tris.data() + from;
  for (size_t e = 0; e < path.edges; ++e) {
    const size_t v = e, w = (e + 1) % path.n;
    for (size_t k = 0; k + 1 < lv; ++k) {
      const Vertex a{path.out[v * lv + k], path.colorOf(v, k)}, b{path.out[v * lv + k + 1], path.colorOf(v, k + 1)};
      const Vertex c{path.in[w * lv + k + 1], path.colorOf(w, k + 1)}, d{path.in[w * lv + k], path.colorOf(w, k)};
      for (const Vertex& x : {a, b, c, a, c, d}) *at++ = x;
    }
  }
}

/// The fade past each end of an open path.
void endCaps(const BandPath& path, std::vector<Vertex>& tris) {
  const size_t lv = path.lv;
  const struct {
    size_t v;
    Vec2 away;
  } ends[] = {{0, -path.dir[0]}, {path.n - 1, path.dir[path.edges - 1]}};
  for (const auto& end : ends) {
    for (size_t k = 0; k + 1 < lv; ++k) {
      const Vec2 p0 = path.in[end.v * lv + k], p1 = path.in[end.v * lv + k + 1];
      const Color clear = path.base[end.v].withAlpha(0);
      const Vertex a{p0, path.colorOf(end.v, k)}, b{p1, path.colorOf(end.v, k + 1)};
      const Vertex c{p1 + end.away * kFeather, clear}, d{p0 + end.away * kFeather, clear};
      append(tris, {a, b, c, a, c, d});
    }
  }
}

/// Appends bands of triangles that follow the path, one between each two neighbouring levels
/// (levels sorted by offset). Closed paths join their last point to the first; open ones end
/// square, and with `caps` fade out over one pixel past each end.
///
/// Corners: when the miter is short and the edges are long enough for it, both edges share
/// one point per level. Sharper corners keep the inner side shared but give the outer side a
/// rounded wedge; only when the edges are too short for even that do the bands overlap
/// inside the corner. Either way nothing is left uncovered.
template <typename ColorAt>
void bands(std::vector<Vertex>& tris, const std::vector<Vec2>& pts, bool closed, std::span<const Level> levels,
           ColorAt colorAt, bool caps) {
  const size_t n = pts.size(), lv = levels.size();
  if (n < 2 || lv < 2) return;
  if (n == 2) closed = false;  // a closed shape of two points is just their segment
  BandPath path(pts, closed, levels);
  for (size_t v = 0; v < n; ++v) path.base[v] = colorAt(pts[v]);
  joinVertices(path, tris);
  edgeBands(path, tris);
  if (caps && !closed) endCaps(path, tris);
}

/// Levels of a stroke `width` wide: solid in the middle, fading over the feather at both
/// sides. A stroke thinner than the feather keeps the same total ink by fading its alpha.
std::vector<Level> strokeLevels(float width) {
  const float core = std::max(width - kFeather, 0.0f) / 2;
  const float alpha = std::min(1.0f, width / kFeather);
  const float edge = core + kFeather;  // the fade spans one feather beyond the core
  if (core == 0) return {{-edge, 0}, {0, alpha}, {edge, 0}};
  return {{-edge, 0}, {-core, alpha}, {core, alpha}, {edge, 0}};
}

/// Levels of a fill's fringe, for points of the given winding: full colour on the edge, clear
/// one feather outside it.
std::vector<Level> fringeLevels(float doubleAreaSign) {
  // For points clockwise on screen the left normal points into the shape.
  const float outward = doubleAreaSign > 0 ? -1.0f : 1.0f;
  if (outward < 0) return {{-kFeather, 0}, {0, 1}};
  return {{0, 1}, {kFeather, 0}};
}

/// Room past a shape's reach for rounding in the rasteriser: a pixel whose centre is this far
/// out of a triangle is never touched by it.
constexpr float kCullSlack = 1.0f;

/// Whether a shape drawn within `reach` pixels of its points could show on the painter's
/// picture. A non-finite point says yes, and the shape's own checks turn it away.
bool mayShow(const Painter& p, std::span<const Vec2> points, float reach) {
  if (points.empty()) return true;
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (Vec2 v : points) {
    if (!finite(v)) return true;
    x0 = std::min(x0, v.x), y0 = std::min(y0, v.y), x1 = std::max(x1, v.x), y1 = std::max(y1, v.y);
  }
  reach += kCullSlack;
  return p.mayShow({x0 - reach, y0 - reach, x1 - x0 + 2 * reach, y1 - y0 + 2 * reach});
}

/// The same for a disc of `reach` round `center`.
bool mayShow(const Painter& p, Vec2 center, float reach) {
  if (!finite(center) || !std::isfinite(reach)) return true;
  reach += kCullSlack;
  return p.mayShow({center.x - reach, center.y - reach, 2 * reach, 2 * reach});
}

/// How far from its points a stroke of this width can reach: half its width and the feather,
/// as far again where a corner's miter runs out to its limit, and a feather past an end.
float strokeReach(float width) { return kMiterLimit * (width / 2 + kFeather) + kFeather; }

/// Fills a polygon, colouring each vertex with `colorAt`, with a feathered edge.
template <typename ColorAt>
void fill(Painter& p, std::span<const Vec2> points, ColorAt colorAt) {
  if (!mayShow(p, points, kFeather)) return;
  std::vector<Vec2> pts;
  if (!cleanPoints(points, true, pts) || pts.size() < 3) return;
  std::vector<int> idx;
  idx.reserve(3 * (pts.size() - 2));
  triangulate(pts, idx);
  if (idx.empty()) return;
  std::vector<Vertex> tris;
  tris.reserve(idx.size() + pts.size() * 12);
  for (int i : idx) tris.push_back({pts[size_t(i)], colorAt(pts[size_t(i)])});
  bands(tris, pts, true, fringeLevels(doubleArea(pts)), colorAt, false);
  p.triangles(tris);
}

void stroke(Painter& p, std::span<const Vec2> points, bool closed, float width, Color color) {
  if (!(width > 0) || !std::isfinite(width)) return;
  if (!mayShow(p, points, strokeReach(width))) return;
  std::vector<Vec2> pts;
  if (!cleanPoints(points, closed, pts) || pts.size() < 2) return;
  std::vector<Vertex> tris;
  bands(
      tris, pts, closed, strokeLevels(width), [&](Vec2) { return color; }, true);
  p.triangles(tris);
}

/// `segments` points round a circle, clockwise on screen from its rightmost point.
std::vector<Vec2> circleRim(Vec2 center, float radius, int segments) {
  std::vector<Vec2> pts;
  pts.reserve(size_t(std::max(segments, 0)));
  for (int i = 0; i < segments; ++i) {
    const float a = 2 * kPi * float(i) / float(segments);
    pts.push_back(center + Vec2{std::cos(a), std::sin(a)} * radius);
  }
  return pts;
}

}  // namespace

void polygon(Painter& p, std::span<const Vec2> points, Color color) {
  fill(p, points, [&](Vec2) { return color; });
}

void polygonGradient(Painter& p, std::span<const Vec2> points, Color top, Color bottom) {
  float minY = INFINITY, maxY = -INFINITY;
  for (Vec2 v : points) minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
  const float span = maxY - minY;
  // Colours blend linearly across each triangle, and a vertical gradient is linear in y, so
  // colouring the vertices is exact.
  fill(p, points, [&](Vec2 v) { return span > 0 ? mix(top, bottom, (v.y - minY) / span) : top; });
}

void outline(Painter& p, std::span<const Vec2> points, float width, Color color) {
  stroke(p, points, true, width, color);
}

void polyline(Painter& p, std::span<const Vec2> points, float width, Color color) {
  stroke(p, points, false, width, color);
}

void line(Painter& p, Vec2 a, Vec2 b, float width, Color color) {
  const Vec2 pts[] = {a, b};
  stroke(p, pts, false, width, color);
}

std::vector<Vec2> circlePoints(Vec2 center, float radius) {
  if (!finite(center) || !std::isfinite(radius)) return {};
  return circleRim(center, radius, circleSegments(radius));
}

void circle(Painter& p, Vec2 center, float radius, Color color) {
  if (!mayShow(p, center, radius + kFeather)) return;
  const std::vector<Vec2> rim = circlePoints(center, radius);
  if (rim.empty()) return;
  std::vector<Vertex> tris;
  tris.reserve(rim.size() * 9);
  for (size_t i = 0; i < rim.size(); ++i) pushTriangle(tris, center, rim[i], rim[(i + 1) % rim.size()], color);
  bands(
      tris, rim, true, fringeLevels(1), [&](Vec2) { return color; }, false);
  p.triangles(tris);
}

void circleShaded(Painter& p, Vec2 center, float radius, Color inner, Color outer) {
  if (!mayShow(p, center, radius + kFeather)) return;
  const std::vector<Vec2> rim = circlePoints(center, radius);
  if (rim.empty()) return;
  // The highlight sits up and to the left; bands between it and the rim darken slowly at
  // first and quickly near the edge, as a lit ball does.
  const Vec2 highlight = center + Vec2{-0.32f, -0.38f} * radius;
  constexpr int kBands = 5;
  auto bandColor = [&](int b) {
    const float t = float(b) / kBands;
    return mix(inner, outer, t * t);
  };
  auto at = [&](size_t i, int b) { return highlight + (rim[i % rim.size()] - highlight) * (float(b) / kBands); };
  std::vector<Vertex> tris;
  tris.reserve(rim.size() * (6 * kBands + 6));
  for (size_t i = 0; i < rim.size(); ++i) {
    tris.push_back({highlight, inner});
    tris.push_back({at(i, 1), bandColor(1)});
    tris.push_back({at(i + 1, 1), bandColor(1)});
    for (int b = 1; b < kBands; ++b) {
      const Vertex a0{at(i, b), bandColor(b)}, a1{at(i + 1, b), bandColor(b)};
      const Vertex b0{at(i, b + 1), bandColor(b + 1)}, b1{at(i + 1, b + 1), bandColor(b + 1)};
      append(tris, {a0, b0, b1, a0, b1, a1});
    }
  }
  bands(
      tris, rim, true, fringeLevels(1), [&](Vec2) { return outer; }, false);
  p.triangles(tris);
}

void ring(Painter& p, Vec2 center, float radius, float width, Color color) {
  if (!(width > 0) || !(radius > 0) || !std::isfinite(width) || !std::isfinite(radius) || !finite(center)) return;
  if (!mayShow(p, center, radius + strokeReach(width))) return;
  const float outerR = radius + width / 2;
  if (radius - width / 2 <= 0) {
    circle(p, center, outerR, color);
    return;
  }
  // Spaced for the outer edge, which is the longest and shows its chords first.
  const std::vector<Vec2> rim = circleRim(center, radius, circleSegments(outerR + kFeather));
  std::vector<Vertex> tris;
  bands(
      tris, rim, true, strokeLevels(width), [&](Vec2) { return color; }, false);
  p.triangles(tris);
}

void rect(Painter& p, Rect r, Color color) {
  if (!(r.w > 0) || !(r.h > 0)) return;
  const Vec2 pts[] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
  polygon(p, pts, color);
}

std::vector<Vec2> roundedRectPoints(Rect r, float radius) {
  std::vector<Vec2> pts;
  if (!(r.w > 0) || !(r.h > 0)) return pts;
  const float rad = std::clamp(std::isfinite(radius) ? radius : 0.0f, 0.0f, std::min(r.w, r.h) / 2);
  if (rad < kSamePoint) {
    return {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
  }
  // Corner centres in clockwise order from the top left, each arc a quarter turn starting
  // where the previous one ended (angles grow clockwise on screen because y points down).
  const Vec2 centers[] = {{r.x + rad, r.y + rad},
                          {r.x + r.w - rad, r.y + rad},
                          {r.x + r.w - rad, r.y + r.h - rad},
                          {r.x + rad, r.y + r.h - rad}};
  const int steps = arcSteps(rad, kPi / 2);
  pts.reserve(size_t(4 * (steps + 1)));
  for (int corner = 0; corner < 4; ++corner) {
    const float start = kPi + corner * (kPi / 2);
    for (int i = 0; i <= steps; ++i) {
      const float a = start + (kPi / 2) * float(i) / float(steps);
      const Vec2 q = centers[corner] + Vec2{std::cos(a), std::sin(a)} * rad;
      // A side shorter than two radii (a pill) makes neighbouring arcs meet in one point.
      if (!pts.empty() && (q - pts.back()).length() <= kSamePoint) continue;
      pts.push_back(q);
    }
  }
  if (pts.size() > 1 && (pts.back() - pts.front()).length() <= kSamePoint) pts.pop_back();
  return pts;
}

void roundedRect(Painter& p, Rect r, float radius, Color color) { polygon(p, roundedRectPoints(r, radius), color); }

void roundedRectGradient(Painter& p, Rect r, float radius, Color top, Color bottom) {
  polygonGradient(p, roundedRectPoints(r, radius), top, bottom);
}

void roundedRectOutline(Painter& p, Rect r, float radius, float width, Color color) {
  outline(p, roundedRectPoints(r, radius), width, color);
}

}  // namespace ka::paint
