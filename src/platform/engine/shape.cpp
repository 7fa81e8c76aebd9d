#include "platform/engine/shape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ka {

ShapePart ShapePart::polygon(std::vector<Vec2> pts, Color fill, Color outline, float width) {
  ShapePart s;
  s.kind = Kind::Polygon;
  s.points = std::move(pts);
  s.fill = fill;
  s.outline = outline;
  s.outlineWidth = width;
  return s;
}

ShapePart ShapePart::box(Vec2 size, Vec2 at, Color fill, Color outline, float width) {
  const Vec2 h = size / 2;
  return polygon({at + Vec2{-h.x, -h.y}, at + Vec2{h.x, -h.y}, at + Vec2{h.x, h.y}, at + Vec2{-h.x, h.y}}, fill,
                 outline, width);
}

ShapePart ShapePart::circle(Vec2 c, float r, Color fill, Color outline, float width) {
  ShapePart s;
  s.kind = Kind::Circle;
  s.center = c;
  s.radius = r;
  s.fill = fill;
  s.outline = outline;
  s.outlineWidth = width;
  return s;
}

ShapePart ShapePart::line(std::vector<Vec2> pts, float width, Color color) {
  ShapePart s;
  s.kind = Kind::Line;
  s.points = std::move(pts);
  s.fill = color;
  s.outlineWidth = width;
  return s;
}

std::vector<Vec2> toScreen(const View& view, const Transform& t, const std::vector<Vec2>& local) {
  return toScreen(view, t.worldPose(), local);
}

namespace {
std::vector<Vec2> toScreen(const View& view, const Transform::Pose& pose, const Turn& turn,
                           const std::vector<Vec2>& local) {
  std::vector<Vec2> out;
  out.reserve(local.size());
  for (Vec2 p : local) out.push_back(view.toScreen(Transform::toWorld(pose, turn, p)));
  return out;
}
}  // namespace

std::vector<Vec2> toScreen(const View& view, const Transform::Pose& pose, const std::vector<Vec2>& local) {
  return toScreen(view, pose, Turn(pose.rot), local);
}

namespace {

void drawParts(Painter& p, const View& view, const Transform::Pose& pose, const std::vector<ShapePart>& parts,
               Color tint) {
  const float k = view.pixelsPerUnit() * std::max(std::abs(pose.scale.x), std::abs(pose.scale.y));
  const Turn turn(pose.rot);
  for (const ShapePart& part : parts) {
    switch (part.kind) {
      case ShapePart::Kind::Polygon: {
        const auto pts = toScreen(view, pose, turn, part.points);
        if (part.fill2)
          paint::polygonGradient(p, pts, part.fill * tint, *part.fill2 * tint);
        else
          paint::polygon(p, pts, part.fill * tint);
        if (part.outlineWidth > 0 && part.outline.a > 0)
          paint::outline(p, pts, part.outlineWidth * k, part.outline * tint);
        break;
      }
      case ShapePart::Kind::Circle: {
        const Vec2 c = view.toScreen(Transform::toWorld(pose, turn, part.center));
        const float r = part.radius * k;
        if (part.fill2)
          paint::circleShaded(p, c, r, part.fill * tint, *part.fill2 * tint);
        else
          paint::circle(p, c, r, part.fill * tint);
        if (part.outlineWidth > 0 && part.outline.a > 0)
          paint::ring(p, c, r, part.outlineWidth * k, part.outline * tint);
        break;
      }
      case ShapePart::Kind::Line:
        paint::polyline(p, toScreen(view, pose, turn, part.points), part.outlineWidth * k, part.fill * tint);
        break;
    }
  }
}

void drawDots(Painter& p, const View& view, const std::vector<DrawnPiece::Dot>& dots) {
  const float k = view.pixelsPerUnit();
  for (const DrawnPiece::Dot& d : dots) {
    const Vec2 at = view.toScreen(d.at);
    const float r = d.radius * k;
    if (d.look == DrawnPiece::Dot::Flake) {
      const Vec2 corners[] = {{-r, -r * d.flip}, {r, -r * d.flip}, {r, r * d.flip}, {-r, r * d.flip}};
      std::vector<Vec2> pts;
      for (Vec2 c : corners) pts.push_back(at + rotate(c, d.turn));
      paint::polygon(p, pts, d.color);
    } else if (d.look == DrawnPiece::Dot::Star) {
      std::vector<Vec2> pts;
      for (int i = 0; i < 10; ++i) pts.push_back(at + rotate({0, -(i % 2 ? r * 0.45f : r)}, i * 36.0f + d.turn));
      paint::polygon(p, pts, d.color);
    } else {
      paint::circle(p, at, r, d.color);
    }
  }
}

}  // namespace

void drawPiece(Painter& p, const View& view, const DrawnPiece& piece) {
  if (piece.parts) drawParts(p, view, piece.pose, *piece.parts, piece.tint);
  drawDots(p, view, piece.dots);
}

std::vector<ShapePart>& Shape::parts() {
  // Copy on write: a kept frame holds the parts as they were drawn.
  if (parts_.use_count() > 1) parts_ = std::make_shared<std::vector<ShapePart>>(*parts_);
  ++look_;
  return *parts_;
}

void Shape::draw(Painter& p, const View& view) const { drawParts(p, view, transform().worldPose(), *parts_, tint()); }

bool Shape::keep(DrawnPiece& out) const {
  out.pose = transform().worldPose();
  out.tint = tint();
  out.parts = parts_;
  out.dots.clear();
  return true;
}

namespace {
struct Bounds {
  float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
  void add(Vec2 p, float pad = 0) {
    x0 = std::min(x0, p.x - pad);
    y0 = std::min(y0, p.y - pad);
    x1 = std::max(x1, p.x + pad);
    y1 = std::max(y1, p.y + pad);
  }
  std::optional<Rect> rect() const {
    if (x0 > x1) return std::nullopt;
    return Rect{x0, y0, x1 - x0, y1 - y0};
  }
};
}  // namespace

std::optional<Rect> Shape::bounds() const {
  // The view fit asks for a fighter's every part each frame; a part that has not moved since is
  // not worked out again, and one that has costs one turn, not one a point.
  uint64_t stamp = 0;
  const Transform::Pose& pose = transform().worldPose(stamp);
  if (stamp == boundsPose_ && look_ == boundsLook_) return bounds_;
  const Turn turn(pose.rot);
  const float s = std::max(std::abs(pose.scale.x), std::abs(pose.scale.y));
  Bounds b;
  for (const ShapePart& part : *parts_) {
    if (part.kind == ShapePart::Kind::Circle) {
      b.add(Transform::toWorld(pose, turn, part.center), (part.radius + part.outlineWidth / 2) * s);
    } else if (!part.points.empty()) {
      // A part's own corners first, its outline after: rounding keeps the order of numbers, so
      // the least corner less the pad is the least of the corners less the pad.
      Bounds corners;
      for (Vec2 p : part.points) corners.add(Transform::toWorld(pose, turn, p));
      const float pad = part.outlineWidth / 2 * s;
      b.add({corners.x0, corners.y0}, pad);
      b.add({corners.x1, corners.y1}, pad);
    }
  }
  bounds_ = b.rect();
  boundsPose_ = stamp;
  boundsLook_ = look_;
  return bounds_;
}

std::optional<Rect> CustomShape::bounds() const {
  const Transform::Pose& pose = transform().worldPose();
  const Turn turn(pose.rot);
  Bounds b;
  for (Vec2 corner : {Vec2{local_.x, local_.y}, Vec2{local_.x + local_.w, local_.y},
                      Vec2{local_.x, local_.y + local_.h}, Vec2{local_.x + local_.w, local_.y + local_.h}})
    b.add(Transform::toWorld(pose, turn, corner));
  return b.rect();
}

}  // namespace ka
