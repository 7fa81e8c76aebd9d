#pragma once
// The last seconds of the picture, kept frame by frame: every drawn thing's look and pose and the
// camera's view, so that they can be drawn again (an instant replay, a saved clip) with no physics
// step and no behaviour running, and whatever has been destroyed since still in them.

#include <cstddef>
#include <deque>
#include <vector>

#include "platform/engine/shape.h"

namespace ka {

class World;

/// One frame as it was drawn.
struct DrawnFrame {
  double realTime = 0, gameTime = 0;
  View view;
  Color background{};
  std::vector<DrawnPiece> pieces;  ///< in drawing order
};

/// A ring of the frames of the last `seconds` of real time.
class DrawnFrames {
 public:
  explicit DrawnFrames(double seconds = 6.0) : seconds_(seconds) {}
  /// Keeps the world as it would be drawn now; frames older than the span are let go.
  void capture(const World& world);
  void clear() {
    frames_.clear();
    spare_ = {};
  }
  const std::deque<DrawnFrame>& frames() const { return frames_; }
  double seconds() const { return seconds_; }
  /// The memory the kept frames hold, in bytes: the frames themselves and each look they refer
  /// to, once (a look a live shape still shares is counted too: an upper bound).
  size_t bytes() const;

 private:
  double seconds_;
  std::deque<DrawnFrame> frames_;
  std::vector<DrawnPiece> spare_;  // the pieces of the last frame let go, to be kept over
};

/// Draws a kept frame's world, background first, on a screen of `width` x `height` pixels framed
/// as the frame's own view was (its centre and height, the screen's shape).
void drawFrame(Painter& painter, const DrawnFrame& frame, int width, int height);

}  // namespace ka
