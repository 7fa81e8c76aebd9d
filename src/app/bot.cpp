#include "app/bot.h"

#include "platform/engine.h"

namespace ka::app {

void PunchBot::tick(Engine& engine) {
  const double now = engine.clock().realTime();
  if (engine.sceneName() != scene_) {
    // A new scene starts with the control up and a fresh wind-up.
    scene_ = engine.sceneName();
    holding_ = false;
    nextAt_ = -1;
  }
  if (nextAt_ < 0) nextAt_ = now + rng_.range(0.3f, 0.7f);
  if (now < nextAt_) return;
  engine.ui().queue({holding_ ? ControlAction::Release : ControlAction::Press, control_});
  holding_ = !holding_;
  nextAt_ = now + (holding_ ? rng_.range(0.3f, 0.8f) : rng_.range(0.3f, 0.7f));
}

}  // namespace ka::app
