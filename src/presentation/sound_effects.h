#pragma once
// The whistle between rounds and the sound that greets a match result.

#include "platform/behaviour.h"

namespace ka {

class Audio : public Behaviour {
 public:
  /// Plays the whistle once, when sound is on and it is not already playing.
  void PlayWhisstle();
};

class Arena : public Behaviour {
 public:
  void playSound();
};

}  // namespace ka
