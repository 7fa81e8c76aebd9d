#pragma once
// A scripted player for soak tests, demos and measurements: presses one punch control as the
// computer opponent would at the game's level. At Normal (the default) that is its rhythm alone,
// a wind-up of 0.3 to 0.7 s and a hold of 0.3 (0.4 in the timed modes) to 0.8 s of real time; at Easy the Easy computer's
// longer wind-ups and hesitations; at Hard the Hard computer's decisions, seen from the bot's side.

#include <string>

#include "control/hard_computer.h"
#include "core/computer_level.h"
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
  void rhythm(Engine& engine, double now, ComputerLevel level);
  void fight(Engine& engine);
  void queue(Engine& engine, bool press);

  std::string control_;
  Random rng_;
  std::string scene_;
  bool holding_ = false;
  double nextAt_ = -1;
  HardComputer hard_;
};

}  // namespace ka::app
