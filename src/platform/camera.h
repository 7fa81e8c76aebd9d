#pragma once
// The camera: an orthographic view of the world, centred on its object's position.

#include "platform/object.h"

namespace ka {

class Camera : public Component {
 public:
  /// Half the visible height, in world units.
  float orthographicSize() const { return size_; }
  void setOrthographicSize(float s) { size_ = s > 0.01f ? s : 0.01f; }
  Color background() const { return background_; }
  void setBackground(Color c) { background_ = c; }

 private:
  float size_ = 10;
  Color background_ = Color::hex(0x223344);
};

}  // namespace ka
