#pragma once
// The whistle between rounds and the sounds that greet a match result.

#include "platform/engine/behaviour.h"
#include "platform/engine/sound.h"

namespace ka {

class Audio : public Behaviour {
 public:
  /// Plays the whistle once, when sound is on and it is not already playing.
  void PlayWhisstle();
};

class Arena : public Behaviour {
 public:
  /// The bell; and when the result is a win (not a draw), the crowd too.
  void playSound();

  /// The crowd's cheer, on an object of its own beside the bell's.
  Ref<SoundEmitter> crowd;
};

}  // namespace ka
