#pragma once
// Raw input as the devices report it, before it is routed to named controls.

#include <cstdint>
#include <string_view>

#include "platform/draw/math.h"

namespace ka {

/// Key names are SDL's own key names ("Right Shift", "Return", "L", "Escape", "F11", ...).
/// Game-controller buttons and triggers arrive as keys named "padN:button", where N is the
/// controller's slot (0 for the first controller plugged in) and button is SDL's name for it
/// ("pad0:a", "pad1:a", "pad0:righttrigger", "pad0:start").
class InputSink {
 public:
  virtual ~InputSink() = default;
  /// A finger or the mouse went down or up at a point in drawable pixels (y down).
  /// Each pointer has its own id for as long as it is down; the mouse is pointer -1.
  virtual void pointerDown(int64_t pointer, Vec2 pixels) = 0;
  virtual void pointerUp(int64_t pointer, Vec2 pixels) = 0;
  /// A pointer that is down moved to a point (drawable pixels); a sink that scrolls nothing
  /// ignores it.
  virtual void pointerMove(int64_t pointer, Vec2 pixels) {
    (void)pointer;
    (void)pixels;
  }
  /// The mouse wheel turned: steps away from the player positive.
  virtual void wheel(float steps) { (void)steps; }
  virtual void keyDown(std::string_view key) = 0;
  virtual void keyUp(std::string_view key) = 0;
};

}  // namespace ka
