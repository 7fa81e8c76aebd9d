#pragma once
// A text on an element: its style, fitting and wrapping, and what it covers.

#include <string>
#include <string_view>

#include "platform/draw/draw.h"
#include "platform/ui/ui_graphic.h"

namespace ka {

struct LabelStyle {
  float size = 40;  ///< text height in reference units
  Color color{1, 1, 1, 1};
  TextAlign align = TextAlign::Center;
  Color outline{0, 0, 0, 0.85f};  ///< drawn as a thin halo so labels read over any background
  float outlineWidth = 2;
  /// Text wider than the element is drawn smaller until it fits.
  bool fit = false;
  /// Titles and big captions are set in the display face.
  Face face = Face::Text;
  /// Text wider than the element breaks into two lines, at the space or slash nearest its middle
  /// (before it is drawn smaller, with `fit`).
  bool wrap = false;
};

class Label : public UiGraphic {
 public:
  explicit Label(std::string text = {}, LabelStyle style = {}) : text_(std::move(text)), style_(style) {}
  const std::string& text() const { return text_; }
  void setText(std::string t) { text_ = std::move(t); }
  LabelStyle& style() { return style_; }
  const LabelStyle& style() const { return style_; }
  void draw(Painter& p, Rect rect, float scale, Color tint) const override;
  /// The text's height in pixels in this element rectangle, after fitting.
  float pixelHeight(Rect rect, float scale, Painter* measure) const;
  /// What the text covers in this element rectangle, halo included; measured when a painter is
  /// given, else estimated from the text's length (generously, for placing things clear of it).
  Rect textRect(Rect rect, float scale, Painter* measure) const;

 private:
  /// The lines the text is drawn in: one, or two where it wraps in an element this wide (parts
  /// of the text, measured in the face the painter is set to).
  struct Lines {
    std::string_view part[2];
    int count = 1;
  };
  Lines lines(float width, float pixelHeight, Painter* measure) const;
  /// The widest line's width and the lines' height, in pixels.
  Vec2 extent(float pixelHeight, float width, Painter* measure) const;
  std::string text_;
  LabelStyle style_;
};

}  // namespace ka
