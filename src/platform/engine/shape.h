#pragma once
// World-space drawing: shapes in an object's local coordinates, seen through the camera.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/draw/draw.h"
#include "platform/engine/object.h"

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

struct ShapePart;

/// One drawn thing as it looked in one frame, kept so the frame can be drawn again later (an
/// instant replay) without the object, which may be gone by then, or any behaviour running.
struct DrawnPiece {
  Transform::Pose pose;
  Color tint{};
  /// A shape's parts, shared with the shape while it keeps them.
  std::shared_ptr<const std::vector<ShapePart>> parts;
  /// Particles, in world units: where, how big, what colour, what shape, turned how far (degrees),
  /// and for a flake turning over, how much of its height shows.
  struct Dot {
    Vec2 at;
    float radius;
    Color color;
    enum Look { Disc, Star, Flake } look;
    float turn;
    float flip;
  };
  std::vector<Dot> dots;
};

/// Draws a kept piece as it was.
void drawPiece(Painter& p, const View& view, const DrawnPiece& piece);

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

  virtual void draw(Painter& p, const View& view) const = 0;
  /// World-space bounds, or nothing when there is nothing to see.
  virtual std::optional<Rect> bounds() const = 0;
  /// What draw() would draw now, kept; false for a drawable that cannot be kept so.
  virtual bool keep(DrawnPiece& out) const {
    (void)out;
    return false;
  }

 private:
  friend class Engine;
  friend class World;
  int sortOrder_ = 0;
  Color tint_{};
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
  ShapePart& gradient(Color bottomOrRim) {
    fill2 = bottomOrRim;
    return *this;
  }
};

/// Flat vector shapes with outlines and soft shading, following the object's transform.
class Shape : public Drawable {
 public:
  Shape() : parts_(std::make_shared<std::vector<ShapePart>>()) {}
  explicit Shape(std::vector<ShapePart> parts) : parts_(std::make_shared<std::vector<ShapePart>>(std::move(parts))) {}
  Shape& add(ShapePart part) {
    parts().push_back(std::move(part));
    return *this;
  }
  /// The parts to change, asked for each change: a kept frame that shares them keeps the old
  /// ones, and the bounds are worked out again.
  std::vector<ShapePart>& parts();
  const std::vector<ShapePart>& parts() const { return *parts_; }
  void draw(Painter& p, const View& view) const override;
  /// Worked out once for each pose and look, from the cached world pose.
  std::optional<Rect> bounds() const override;
  bool keep(DrawnPiece& out) const override;

 private:
  std::shared_ptr<std::vector<ShapePart>> parts_;
  /// Counts the handings-out of the parts to change.
  uint64_t look_ = 1;
  /// The pose stamp and look that bounds_ was worked out at; 0: never.
  mutable uint64_t boundsPose_ = 0, boundsLook_ = 0;
  mutable std::optional<Rect> bounds_;
};

/// Custom world drawing; bounds are given by the caller in local coordinates.
class CustomShape : public Drawable {
 public:
  using DrawFn = std::function<void(Painter&, const View&, const Transform&, Color tint)>;
  CustomShape(DrawFn fn, Rect localBounds) : fn_(std::move(fn)), local_(localBounds) {}
  void draw(Painter& p, const View& view) const override {
    if (fn_) fn_(p, view, transform(), tint());
  }
  std::optional<Rect> bounds() const override;

 private:
  DrawFn fn_;
  Rect local_;
};

/// Turns local points of a transform into screen points.
std::vector<Vec2> toScreen(const View& view, const Transform& t, const std::vector<Vec2>& local);
/// The same for an object at `pose`.
std::vector<Vec2> toScreen(const View& view, const Transform::Pose& pose, const std::vector<Vec2>& local);

}  // namespace ka
