#include "app/bot.h"

#include "control/red_button.h"
#include "core/game_state.h"
#include "core/side.h"
#include "platform/engine.h"

namespace ka::app {

void PunchBot::tick(Engine& engine) {
  const double now = engine.clock().realTime();
  if (engine.sceneName() != scene_) {
    // A new scene starts with the control up and a fresh wind-up.
    scene_ = engine.sceneName();
    holding_ = false;
    nextAt_ = -1;
    hard_ = HardComputer();
  }
  const ComputerLevel level = state::ComputerOpponent::level;
  if (level == ComputerLevel::Hard)
    fight(engine);
  else
    rhythm(engine, now, level);
}

void PunchBot::queue(Engine& engine, bool press) {
  engine.ui().queue({press ? ControlAction::Press : ControlAction::Release, control_});
  holding_ = press;
}

void PunchBot::rhythm(Engine& engine, double now, ComputerLevel level) {
  const bool easy = level == ComputerLevel::Easy;
  auto windUp = [&] {
    return easy ? rng_.range(RedButton::kEasyWindUpMin, RedButton::kEasyWindUpMax) : rng_.range(RedButton::kWindUpMin, RedButton::kWindUpMax);
  };
  if (nextAt_ < 0) nextAt_ = now + windUp();
  if (now < nextAt_) return;
  if (holding_) {
    queue(engine, false);
    nextAt_ = now + windUp();
    return;
  }
  // Easy now and then lets a cycle pass without a punch.
  if (easy && rng_.range(0.0f, 1.0f) < RedButton::kEasyHesitation) {
    nextAt_ = now + windUp();
    return;
  }
  queue(engine, true);
  nextAt_ = now + (easy ? rng_.range(RedButton::kEasyHoldMin, RedButton::kEasyHoldMax) : rng_.range(RedButton::holdMin(), RedButton::kHoldMax));
}

void PunchBot::fight(Engine& engine) {
  HardComputer::View v;
  const Side side = control_ == "blue-punch" ? Side::Blue : Side::Red;
  if (state::HUDController::paused || !hard_.look(engine, side, v)) return;
  switch (hard_.decide(v)) {
    case HardComputer::Act::Press:
      if (v.canPunch) {
        queue(engine, true);
        hard_.pressed(v.now, HardComputer::hops(v), rng_);
      }
      break;
    case HardComputer::Act::Release:
      queue(engine, false);
      hard_.released(v.now, rng_);
      break;
    case HardComputer::Act::Wait:
      break;
  }
}

}  // namespace ka::app
