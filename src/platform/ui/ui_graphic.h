#pragma once
// What an element draws in its rectangle: the graphic's interface, a styled panel, and shapes
// of a caller's own.

#include <functional>

#include "platform/draw/draw.h"
#include "platform/engine/object.h"

namespace ka {

/// A graphic of an element, drawn in its rectangle.
class UiGraphic : public Component {
 public:
  /// `rect` in screen pixels, `scale` pixels per reference unit, `tint` the element's tint.
  virtual void draw(Painter& p, Rect rect, float scale, Color tint) const = 0;
};

/// A filled panel: rounded corners, vertical gradient, outline, soft drop shadow.
struct PanelStyle {
  Color top{1, 1, 1, 1};
  Color bottom{1, 1, 1, 1};
  float cornerRadius = 12;  ///< reference units
  Color outline{0, 0, 0, 0};
  float outlineWidth = 0;  ///< reference units
  Color shadow{0, 0, 0, 0};
  Vec2 shadowOffset{0, -6};
};

class UiPanel : public UiGraphic {
 public:
  explicit UiPanel(PanelStyle s = {}) : style_(s) {}
  PanelStyle& style() { return style_; }
  void draw(Painter& p, Rect rect, float scale, Color tint) const override;

 private:
  PanelStyle style_;
};

/// Shapes of our own drawn in the element's rectangle.
class UiShape : public UiGraphic {
 public:
  /// The callback gets the rectangle in pixels and the pixels per reference unit.
  using DrawFn = std::function<void(Painter&, Rect, float scale, Color tint)>;
  explicit UiShape(DrawFn fn) : fn_(std::move(fn)) {}
  void draw(Painter& p, Rect rect, float scale, Color tint) const override {
    if (fn_) fn_(p, rect, scale, tint);
  }

 private:
  DrawFn fn_;
};

}  // namespace ka
