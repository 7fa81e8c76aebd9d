#pragma once
// The red fighter's punch control, and the computer opponent that presses it in one-player games.

#include "control/hard_computer.h"
#include "control/punch_control.h"
#include "core/game_state.h"

namespace ka {

class Torque;

class RedButton final : public PunchControl, public state::RedButton {
 public:
  /// The blue body closer than this to the right of the red body counts as near.
  static constexpr float kNear = 15;
  /// The computer starts a punch cycle only when the blue body is closer than this.
  static constexpr float kReach = 100;
  /// Normal: a wind-up, then a hold that is a little longer in the timed modes.
  static constexpr float kWindUpMin = 0.3f, kWindUpMax = 0.7f;
  static constexpr float kHoldMin = 0.3f, kCrazyHoldMin = 0.4f, kHoldMax = 0.8f;
  /// Easy: a longer wind-up, a shorter hold, and a share of its cycles in which it hesitates and
  /// throws nothing at all.
  static constexpr float kEasyWindUpMin = 0.7f, kEasyWindUpMax = 1.5f;
  static constexpr float kEasyHoldMin = 0.2f, kEasyHoldMax = 0.5f;
  static constexpr float kEasyHesitation = 0.3f;
  /// In kick mode a kick to the body holds the other fighter off its fists, and a short swing is
  /// over before a counter comes in: Easy swings sooner and for longer there, which leaves a player
  /// who waits for an opening one to take (with the timed modes' figures it beat them only two
  /// times in three).
  static constexpr float kEasyKickWindUpMin = 0.5f, kEasyKickWindUpMax = 1.2f;
  static constexpr float kEasyKickHoldMin = 0.7f, kEasyKickHoldMax = 1.2f;
  struct Range {
    float min, max;
  };
  /// Easy's wind-up and hold in the mode being played.
  static Range easyWindUp() {
    return state::ads::kickBoxing ? Range{kEasyKickWindUpMin, kEasyKickWindUpMax}
                                  : Range{kEasyWindUpMin, kEasyWindUpMax};
  }
  static Range easyHold() {
    return state::ads::kickBoxing ? Range{kEasyKickHoldMin, kEasyKickHoldMax} : Range{kEasyHoldMin, kEasyHoldMax};
  }

  /// The computer drives this fighter.
  bool computerAi = false;
  /// A computer punch cycle is running.
  bool buttonPressed = false;
  Ref<Torque> tC;

  RedButton() : PunchControl(itIsKick, punchesThrown, Order::HandFirst) {}
  /// The shortest Normal hold in the mode being played.
  static float holdMin() { return state::ads::crazyMode ? kCrazyHoldMin : kHoldMin; }
  void onStart() override;
  void onFrame() override;
  void PunchButton();
  void PunchButtonUp();

 private:
  bool rigged() const;
  Routine StartPunch();
  Routine FinishPunch();
  Routine StartPunchCrazyMode();
  Routine FinishPunchCrazyMode();
  Routine cycle(bool crazy);
  Routine hold(float shortest);
  Routine easyCycle();
  /// One frame of the Hard computer: what it sees, what it decides, the press or release.
  void hardFrame();
  HardComputer hard_;
  FighterLookup bodies_{bodyTag};
};

}  // namespace ka
