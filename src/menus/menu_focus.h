#pragma once
// Keyboard and game-pad play of the menu: the arrows or the d-pad move a visible focus between
// the controls on screen, Return, Space or pad A presses the focused one. The focus moves through
// controls named "focus-next" and "focus-prev" and presses through "focus-press", so scripts and
// recordings see it like any other input.

#include <memory>
#include <string>

#include "platform/engine/behaviour.h"
#include "platform/engine/object.h"

namespace ka::content {

class MenuFocus final : public Behaviour {
 public:
  /// Where the focus ring is drawn, in pixels; empty while nothing has the focus.
  std::shared_ptr<Rect> ring = std::make_shared<Rect>();

  void onFrame() override;
  void next(int by);
  void pressFocused();
  /// The control with the focus, "" when none.
  const std::string& focused() const { return focused_; }

 private:
  std::string focused_;
  bool shown_ = false;  // a key has moved or used the focus: the ring is drawn from then on
};

/// The focus, its three controls and their keys, under `canvas`.
void addMenuFocus(World& e, GameObject& canvas);

}  // namespace ka::content
