#pragma once
// The blue fighter's punch control: press to punch, release to return to guard.

#include "control/punch_control.h"
#include "core/game_state.h"

namespace ka {

class RightBody;

class BlueButton final : public PunchControl, public state::BlueButton {
 public:
  Ref<RightBody> rbC;

  BlueButton() : PunchControl(itIsKick, punchesThrown, Order::ArmFirst) {}
  void onStart() override;
  void PunchButton();
  void PunchButtonUp();
};

}  // namespace ka
