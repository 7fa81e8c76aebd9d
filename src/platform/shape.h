#pragma once
// World-space drawing: shapes in an object's local coordinates, seen through the camera.

#include <functional>
#include <optional>
#include <vector>

#include "platform/draw.h"
#include "platform/object.h"

namespace ka {

class Camera;

/// Maps world coordinates to screen pixels for one frame.
struct View {
  Vec2 center{};
  float halfHeight = 10;  ///< world units
  int width = 1280, height = 720;
  float pixelsPerUnit() const { return height / (2 * halfHeight); }
  Vec2 toScreen(Vec2 world) const {
    const float k = pixelsPerUnit();
    return {width / 2.0f + (world.x - center.x) * k, height / 2.0f - (world.y - center.y) * k};
  }
  /// The visible part of the world.
  Rect worldRect() const {
    const float hw = halfHeight * width / float(height);
    return {center.x - hw, center.y - halfHeight, 2 * hw, 2 * halfHeight};
  }
};

/// Anything drawn in the world. The engine checks each frame whether it is in the camera's view
/// and tells the object's behaviours when it leaves it. A hidden object is not checked; once shown
/// again it must first be seen in the view before it can leave it.
class Drawable : public Component {
 public:
  /// Drawn in order of sortOrder (lower first), then of depth (larger z further back), then creation.
  int sortOrder() const { return sortOrder_; }
  void setSortOrder(int o) { sortOrder_ = o; }
  Color tint() const { return tint_; }
  void setTint(Color c) { tint_ = c; }
  bool visible() const { return visible_; }
  void setVisible(bool v) { visible_ = v; }

  virtual void draw(Painter& p, const View& view) const = 0;
  /// World-space bounds, or nothing when there is nothing to see.
  virtual std::optional<Rect> bounds() const = 0;

 private:
  friend class Engine;
  friend class World;
  int sortOrder_ = 0;
  Color tint_{};
  bool visible_ = true;
  bool wasInView_ = false;
};

/// One piece of a Shape, in the object's local coordinates.
struct ShapePart {
  enum class Kind { Polygon, Circle, Line } kind = Kind::Polygon;
  std::vector<Vec2> points;  ///< polygon corners, or the line's points
  Vec2 center{};             ///< circle
  float radius = 0;          ///< circle
  Color fill{1, 1, 1, 1};
  /// Polygon: a vertical gradient from fill at the top to this at the bottom. Circle: shaded from
  /// fill at the highlight to this at the rim.
  std::optional<Color> fill2;
  Color outline{0, 0, 0, 0};
  float outlineWidth = 0;  ///< world units; lines use it as their width

  static ShapePart polygon(std::vector<Vec2> pts, Color fill, Color outline = {0, 0, 0, 0}, float width = 0);
  static ShapePart box(Vec2 size, Vec2 at, Color fill, Color outline = {0, 0, 0, 0}, float width = 0);
  static ShapePart circle(Vec2 c, float r, Color fill, Color outline = {0, 0, 0, 0}, float width = 0);
  static ShapePart line(std::vector<Vec2> pts, float width, Color color);
  ShapePart& gradient(Color bottomOrRim) { fill2 = bottomOrRim; return *this; }
};

/// Flat vector shapes with outlines and soft shading, following the object's transform.
class Shape : public Drawable {
 public:
  Shape() = default;
  explicit Shape(std::vector<ShapePart> parts) : parts_(std::move(parts)) {}
  Shape& add(ShapePart part) { parts_.push_back(std::move(part)); return *this; }
  std::vector<ShapePart>& parts() { return parts_; }
  void draw(Painter& p, const View& view) const override;
  std::optional<Rect> bounds() const override;

 private:
  std::vector<ShapePart> parts_;
};

/// Custom world drawing; bounds are given by the caller in local coordinates.
class CustomShape : public Drawable {
 public:
  using DrawFn = std::function<void(Painter&, const View&, const Transform&, Color tint)>;
  CustomShape(DrawFn fn, Rect localBounds) : fn_(std::move(fn)), local_(localBounds) {}
  void draw(Painter& p, const View& view) const override { if (fn_) fn_(p, view, transform(), tint()); }
  std::optional<Rect> bounds() const override;

 private:
  DrawFn fn_;
  Rect local_;
};

/// Turns local points of a transform into screen points.
std::vector<Vec2> toScreen(const View& view, const Transform& t, const std::vector<Vec2>& local);

}  // namespace ka
