#pragma once
// A control: pressed, released and clicked by name, by any device or a script.

#include <functional>
#include <vector>

#include "platform/draw/draw.h"
#include "platform/engine/object.h"

namespace ka {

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

}  // namespace ka
