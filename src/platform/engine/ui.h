#pragma once
// The interface toolkit: screen-space elements laid out for a 1280 x 720 reference screen and
// scaled to the real one, buttons with press, release and click, labels, tints.
//
// Layout follows the usual anchor model. Reference units are pixels of the 1280 x 720 screen,
// y up. An element sits in its parent element's rectangle (the whole screen for a root): its
// anchors are points of that rectangle (0,0 bottom left, 1,1 top right), its local position is
// the offset of its pivot from the anchor point, its size is in reference units, and the local
// scale of its transform scales it about the pivot. Anchors apart in an axis stretch the element
// between them (size then adds to the stretch). On a screen of another shape everything scales
// by min(width / 1280, height / 720) and anchors keep to their corners; an upright screen is the
// reference turned (720 x 1280), so it scales by min(width / 720, height / 1280) and lays out what
// it shows in a column of its own.
//
// Every control has a stable name: its object's name. Keys, the mouse, fingers and scripted input
// all arrive as presses and releases of named controls, so hiding and `interactable` apply to every
// device alike. A press needs a live, interactable control. A release goes to the control that was
// pressed, if it is still live. A click is a press and a release on the same control, interactable
// at both.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/draw/draw.h"
#include "platform/media/input.h"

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
  void setAnchors(Vec2 min, Vec2 max) { anchorMin_ = min; anchorMax_ = max; }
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

/// A control. Its name is its object's name.
class Button : public Component {
 public:
  using Callback = std::function<void()>;
  bool interactable() const { return interactable_; }
  void setInteractable(bool on) { interactable_ = on; }
  /// Held down by some pointer, key or script.
  bool pressed() const { return holders_ > 0; }
  /// A control that takes the touches of a whole area of the screen under every other element
  /// (a punch pad); labels and cards may stand on it, and touches on them still reach it.
  bool touchArea() const { return touchArea_; }
  void setTouchArea(bool on) { touchArea_ = on; }

  void onPress(Callback c) { press_.push_back(std::move(c)); }
  void onRelease(Callback c) { release_.push_back(std::move(c)); }
  void onClick(Callback c) { click_.push_back(std::move(c)); }

  /// How the button darkens while held and greys out while not interactable (applied by drawing).
  Color stateTint() const;

 protected:
  void onDetach() override;

 private:
  friend class UiSystem;
  int holders_ = 0;
  bool interactable_ = true;
  bool touchArea_ = false;
  bool clickArmed_ = false;
  std::vector<Callback> press_, release_, click_;
};

/// What happened to a named control, as scripts and recordings write it.
enum class ControlAction { Press, Release, Click };
const char* actionName(ControlAction a);

struct ControlEvent {
  ControlAction action;
  std::string control;
};

/// What a shown element takes of the screen, as a player sees it.
struct UiArea {
  enum class Kind { Label, Control, Card };
  Kind kind;
  const GameObject* object;
  /// Pixels, y down: a label's text, a control's face, a card's face.
  Rect rect;
  /// Controls: can be pressed now; touch areas: see Button::touchArea.
  bool interactable = false;
  bool touchArea = false;
  /// The floating element (card) it belongs to, or nullptr.
  const GameObject* card = nullptr;
  /// The control a label is the caption of, or nullptr.
  const GameObject* control = nullptr;
};

class World;

/// Routes raw input to named controls. Raw input is queued as it arrives and applied in the frame's
/// input phase, so every device reaches the game at the same moment of the frame.
class UiSystem : public InputSink {
 public:
  explicit UiSystem(World& engine) : engine_(engine) {}

  // Raw devices (InputSink).
  void pointerDown(int64_t pointer, Vec2 pixels) override;
  void pointerUp(int64_t pointer, Vec2 pixels) override;
  void pointerMove(int64_t pointer, Vec2 pixels) override;
  void wheel(float steps) override;
  void keyDown(std::string_view key) override;
  void keyUp(std::string_view key) override;

  /// A named event (scripted input); applied in the input phase like the devices.
  void queue(ControlEvent e);
  /// Keys bound to controls: a key press goes to the first of its controls that is live and
  /// interactable. Binding the same key again adds a control to its list.
  void bindKey(std::string key, std::string control);
  void clearBindings();

  /// The input phase: applies everything queued since the last one.
  void applyInput();

  /// A pointer held down in the last input phase: where it went down and how far it moved in
  /// that phase (pixels, y down). A pointer that travels further than a fingertip's slop while
  /// down clicks nothing when it lets go (the player dragged, say to scroll).
  struct Drag {
    Vec2 start;
    Vec2 moved;
  };
  const std::vector<Drag>& drags() const { return dragged_; }
  /// The wheel's steps in the last input phase (away from the player positive).
  float wheelSteps() const { return wheelSteps_; }
  /// How far a finger may stray while pressing and still click, in the player's units.
  static constexpr float kClickSlop = 12;
  /// Releases every control held by a pointer or key (focus lost, scene loaded).
  void releaseAll();

  /// Every control event that reached a control, for recordings.
  void setListener(std::function<void(const ControlEvent&)> fn) { listener_ = std::move(fn); }

  /// The live control of this name (first created), or nullptr.
  Button* control(std::string_view name) const;
  /// The topmost live control under a screen point.
  Button* controlAt(Vec2 pixels) const;
  /// Every live element in drawing order (roots by sort order, children over their parents),
  /// with its rectangle in pixels and the pixels per reference unit it is drawn with (smaller
  /// for a uniformly scaled-down element and inside one, larger for one scaled up).
  void forEachElement(const std::function<void(const GameObject&, Rect, float)>& fn) const;
  /// Every shown label with text and every shown control and card, in drawing order, leaving
  /// out what lies wholly under a panel drawn later (a player sees none of it). Texts are
  /// measured with `measure` when given, else estimated.
  std::vector<UiArea> areas(Painter* measure = nullptr) const;
  /// Whether a rectangle of the screen (pixels) is clear of every shown control that can be
  /// pressed and (with `labels`) every shown label, leaving out touch areas, cards and whatever
  /// lies under `self`.
  bool clearOf(Rect r, const GameObject* self, bool labels = true) const;

 private:
  struct Raw {
    enum Kind { PointerDown, PointerUp, PointerMove, Wheel, KeyDown, KeyUp, Named } kind;
    int64_t pointer = 0;
    Vec2 at{};
    std::string key;
    ControlEvent named{};
  };
  bool press(Button& b);
  void release(Button& b, bool click);
  void emit(ControlAction a, const Button& b);

  World& engine_;
  std::vector<Raw> queue_;
  std::map<std::string, std::vector<std::string>, std::less<>> bindings_;
  std::map<int64_t, Ref<Button>> pointers_;
  /// Every pointer down, held or not over a control: where it went down, where it is, how far it
  /// has travelled.
  struct Held {
    Vec2 start, at;
    float travel = 0;
  };
  std::map<int64_t, Held> held_;
  std::vector<Drag> dragged_;
  float wheelSteps_ = 0;
  std::map<std::string, Ref<Button>, std::less<>> keys_;
  std::map<std::string, std::vector<Ref<Button>>, std::less<>> scripted_;
  std::function<void(const ControlEvent&)> listener_;
};

}  // namespace ka
