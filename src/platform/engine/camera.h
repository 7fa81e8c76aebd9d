#pragma once
// The camera: an orthographic view of the world, centred on its object's position.

#include "platform/engine/object.h"

namespace ka {

class Camera : public Component {
 public:
  /// Half the visible height, in world units.
  float orthographicSize() const { return size_; }
  void setOrthographicSize(float s) { size_ = s > 0.01f ? s : 0.01f; }
  Color background() const { return background_; }
  void setBackground(Color c) { background_ = c; }

  /// What is drawn may differ from the camera's own size and place: fitted to the window's shape,
  /// shaken for a moment. Neither changes orthographicSize() or the object's position, which the
  /// game steers. A drawn half-height of 0 draws the orthographic size.
  float drawnHalfHeight() const { return drawnHalfHeight_ > 0 ? drawnHalfHeight_ : size_; }
  void setDrawnHalfHeight(float h) { drawnHalfHeight_ = h > 0 ? h : 0; }
  Vec2 drawnOffset() const { return drawnOffset_; }
  void setDrawnOffset(Vec2 o) { drawnOffset_ = o; }

 private:
  float size_ = 10;
  float drawnHalfHeight_ = 0;
  Vec2 drawnOffset_{};
  Color background_ = Color::hex(0x223344);
};

}  // namespace ka
