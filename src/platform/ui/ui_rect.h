#pragma once
// An element of the interface: its rectangle, laid out for the reference screen (ui.h says
// how), its tint and its drawing order.

#include "platform/draw/draw.h"
#include "platform/engine/object.h"

namespace ka {

constexpr float kReferenceWidth = 1280;
constexpr float kReferenceHeight = 720;

class UiRect : public Component {
 public:
  UiRect() = default;
  UiRect(Vec2 size, Vec2 anchor = {0.5f, 0.5f}) : size_(size), anchorMin_(anchor), anchorMax_(anchor) {}

  Vec2 size() const { return size_; }
  void setSize(Vec2 s) { size_ = s; }
  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  void setAnchor(Vec2 a) { anchorMin_ = anchorMax_ = a; }
  void setAnchors(Vec2 min, Vec2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
  }
  Vec2 pivot() const { return pivot_; }
  void setPivot(Vec2 p) { pivot_ = p; }
  /// Multiplies every graphic on this element.
  Color tint() const { return tint_; }
  void setTint(Color c) { tint_ = c; }
  /// Roots draw in this order (lower first); within a root, children draw over their parent.
  int sortOrder() const { return sortOrder_; }
  void setSortOrder(int o) { sortOrder_ = o; }
  /// A panel that stops pointers from reaching the controls drawn under it.
  bool blocksInput() const { return blocksInput_; }
  void setBlocksInput(bool b) { blocksInput_ = b; }
  /// An element that floats over whatever screen is up (a notification card) and keeps itself
  /// clear of that screen's controls and labels.
  bool floating() const { return floating_; }
  void setFloating(bool f) { floating_ = f; }

  /// The element's rectangle on the real screen in pixels (y down), for a screen of this size.
  Rect screenRect(int screenWidth, int screenHeight) const;
  /// The same, inside a parent rectangle already in pixels.
  Rect layoutIn(Rect parent, float scale) const;
  /// Pixels per reference unit on a screen of this size (see above for an upright one).
  static float scaleFor(int screenWidth, int screenHeight);
  /// Pixels per reference unit of what this element holds, when it itself has `s`.
  float childScale(float s) const;

 private:
  /// The rectangle on the real screen, and through `inner` the scale of what it holds.
  Rect placed(int screenWidth, int screenHeight, float* inner) const;
  Vec2 size_{100, 100};
  Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Color tint_{};
  int sortOrder_ = 0;
  bool blocksInput_ = false;
  bool floating_ = false;
};

}  // namespace ka
