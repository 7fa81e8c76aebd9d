#pragma once
// The interface's input and look-ups: raw input routed to named controls, and what the shown
// elements take of the screen.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/draw/draw.h"
#include "platform/engine/object.h"
#include "platform/engine/screen_interface.h"
#include "platform/ui/button.h"
#include "platform/ui/control_event.h"

namespace ka {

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
class UiSystem final : public ScreenInterface {
 public:
  explicit UiSystem(World& engine) : engine_(engine) {}
  /// The world's interface, as the kit (the engine makes every world's a UiSystem).
  static UiSystem& of(World& world);
  static const UiSystem& of(const World& world);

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
  void clearBindings() override;

  /// The input phase: applies everything queued since the last one.
  void applyInput() override;
  /// The shown elements in drawing order, each graphic in its rectangle, tinted by its element
  /// and a control's state.
  void draw(Painter& painter) const override;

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
  void releaseAll() override;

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
  // The input phase's parts: a pointer's down, move or up (its travel into `moved`), a key's
  // down or up, a scripted event.
  void applyPointer(const Raw& e, std::map<int64_t, Vec2>& moved);
  void applyKey(const Raw& e);
  void applyNamed(const ControlEvent& e);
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
