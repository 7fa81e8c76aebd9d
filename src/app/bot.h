#pragma once
// A scripted player for soak tests and demos: presses one punch control in the computer opponent's
// rhythm, a wind-up of 0.3 to 0.7 s and a hold of 0.3 to 0.8 s of real time.

#include <string>

#include "platform/random.h"

namespace ka {
class Engine;
}

namespace ka::app {

class PunchBot {
 public:
  /// Its own generator, so a bot never changes the match's random draws.
  PunchBot(std::string control, uint64_t seed) : control_(std::move(control)), rng_(seed) {}
  /// Called before each frame: queues a press or a release when one is due.
  void tick(Engine& engine);

 private:
  std::string control_;
  Random rng_;
  std::string scene_;
  bool holding_ = false;
  double nextAt_ = -1;
};

}  // namespace ka::app
