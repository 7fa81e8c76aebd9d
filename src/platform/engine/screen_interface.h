#pragma once
// What the world's frame asks of the interface drawn over it (the kit of platform/ui/
// implements it; the engine makes one for each world): the raw input the devices send, applied
// in the frame's input phase, controls let go and keys unbound when a scene ends, and the shown
// elements drawn over the world.

#include "platform/draw/draw.h"
#include "platform/media/input.h"

namespace ka {

class ScreenInterface : public InputSink {
 public:
  /// The input phase: applies everything the devices and scripts sent since the last one.
  virtual void applyInput() = 0;
  /// Releases every control held by a pointer or key (focus lost, scene loaded).
  virtual void releaseAll() = 0;
  /// Forgets every key bound to a control (a new scene binds its own).
  virtual void clearBindings() = 0;
  /// Draws every shown element over what is drawn already.
  virtual void draw(Painter& painter) const = 0;
};

}  // namespace ka
