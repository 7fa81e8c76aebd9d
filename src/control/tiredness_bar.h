#pragma once
// The stamina bars of real mode: every punch tires the fighter, rest drains it, and a fighter
// pushed past the maximum is exhausted for three seconds with its guard up and its button dead.

#include "core/game_state.h"
#include "fighter/limb_controller.h"
#include "platform/draw/draw.h"
#include "platform/engine/behaviour.h"
#include "platform/ui/ui.h"

namespace ka {

class Button;
class MatchControls;

class StaminaBar : public Behaviour {
 public:
  /// The tiredness beyond which the fighter is exhausted.
  float max_tiredness = 100;
  /// The bar: its horizontal local scale shows the level, its tint the colour of it.
  Ref<GameObject> tirednessBar;
  /// Held weakly: fighters replaced during the scene leave them empty rather than dangling.
  Ref<HandLimb> handC;
  Ref<ArmLimb> armC;
  Ref<HandLimb> backHandC;
  Ref<ArmLimb> backArmC;

  static constexpr float kPerPunch = 15;
  static constexpr float kRecoveryPerFrame = 0.4f;

  void onStart() override;
  void onFrame() override;
  /// One punch's worth of tiredness.
  void DecreaseTirednessBar();
  /// The bar's horizontal scale, the other two kept.
  void SetTirednessBar(float tirednessSize);
  void PlaySound();

 protected:
  StaminaBar(float& level, Side side) : level_(level), side_(side) {}
  Routine WaitForRegenerate();
  Routine Blink(float waitTime);
  /// Handles kept by the red bar for StopAllCoroutiness().
  RoutineHandle coroutineWait, coroutineBlink;

 private:
  void tint(Color c);
  void allToGuard();
  Button* punchButton() const;
  /// The match screen's controls, while the object that has them lives.
  MatchControls* controls() const { return controlsOwner_.get() ? controls_ : nullptr; }
  MatchControls* controls_ = nullptr;
  Ref<GameObject> controlsOwner_;
  float& level_;
  Side side_;
};

/// The red fighter's bar.
class TirednessBarLeft final : public StaminaBar, public state::TirednessBarLeft, public SidePunchCounter<Side::Red> {
 public:
  TirednessBarLeft() : StaminaBar(cur_tiredness, Side::Red) {}
  void DecreaseTirednessBar() override { StaminaBar::DecreaseTirednessBar(); }
  /// Stops the rest and the blinking where they stand.
  void StopAllCoroutiness();
};

/// The blue fighter's bar.
class TirednessBarRight final : public StaminaBar,
                                public state::TirednessBarRight,
                                public SidePunchCounter<Side::Blue> {
 public:
  TirednessBarRight() : StaminaBar(cur_tiredness, Side::Blue) {}
  void DecreaseTirednessBar() override { StaminaBar::DecreaseTirednessBar(); }
};

}  // namespace ka
