#pragma once
// The blue fighter's punch control: press to punch, release to return to guard.

#include "control/punch_control.h"

namespace ka {

class RightBody;

class BlueButton final : public PunchControl {
 public:
  /// A blue punch is under way.
  static inline bool itIsKick = false;
  /// The blue fighter is not exhausted.
  static inline bool canPunch = false;

  Ref<RightBody> rbC;

  BlueButton() : PunchControl(itIsKick, Order::ArmFirst) {}
  void onStart() override;
  void PunchButton();
  void PunchButtonUp();
};

}  // namespace ka
