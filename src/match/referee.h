#pragma once
// The referee: steps in when the fighters stand swapped, counts down, and puts them back at their
// start positions when the count runs out.

#include "platform/anim.h"
#include "platform/engine.h"

namespace ka {

class ads;

class RefereeAnim : public Behaviour {
 public:
  /// The blue fighter stands left of the red one: the referee steps in.
  static inline bool EnableReferee = false;
  /// The count has been started for this appearance.
  bool timerEnabled = false;
  Animator* anim = nullptr;

  void onStart() override;
  void onFrame() override;
  void ShowReferee();
  void HideReferee();
};

class RefereeText : public Behaviour {
 public:
  /// The referee's count, in seconds of game time.
  static inline float timer = 0;
  static inline bool enableTimer = false;
  Label* text = nullptr;
  Ref<ads> adsPrivate;

  void onStart() override;
  void onFrame() override;
  void playSound();
};

}  // namespace ka
