#pragma once
// The referee: steps in when the fighters stand swapped, counts down, and puts them back at their
// start positions when the count runs out.

#include "core/game_state.h"
#include "platform/engine/anim.h"
#include "platform/engine/behaviour.h"
#include "platform/ui/ui.h"

namespace ka {

class ads;

class RefereeAnim : public Behaviour, public state::RefereeAnim {
 public:
  /// The count has been started for this appearance.
  bool timerEnabled = false;
  Animator* anim = nullptr;

  void onStart() override;
  void onFrame() override;
  void ShowReferee();
  void HideReferee();
};

class RefereeText : public Behaviour, public state::RefereeText {
 public:
  Label* text = nullptr;
  Ref<ads> adsPrivate;

  void onStart() override;
  void onFrame() override;
  void playSound();
};

}  // namespace ka
