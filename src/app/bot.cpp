#include "app/bot.h"

#include "control/red_button.h"
#include "core/game_state.h"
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
    fight(engine, now);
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
    return easy ? rng_.range(RedButton::kEasyWindUpMin, RedButton::kEasyWindUpMax) : rng_.range(0.3f, 0.7f);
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
  nextAt_ = now + (easy ? rng_.range(RedButton::kEasyHoldMin, RedButton::kEasyHoldMax) : rng_.range(0.3f, 0.8f));
}

void PunchBot::fight(Engine& engine, double now) {
  // The Hard computer's eyes, from whichever side the bot plays: distances measured towards the
  // other fighter, leans mirrored for the blue side.
  const bool blue = control_ == "blue-punch";
  GameObject* self = engine.findWithTag(blue ? "RightBody" : "LeftBody");
  GameObject* head = engine.findWithTag(blue ? "LeftBoxerHead" : "RightBoxerHead");
  if (!self || !head || state::HUDController::paused) return;
  HardComputer::View v;
  v.now = now;
  const float dx = head->transform().position().x - self->transform().position().x;
  v.headDistance = blue ? -dx : dx;
  v.lean = blue ? -self->transform().rotation() : self->transform().rotation();
  v.canPunch = blue ? state::BlueButton::canPunch : state::RedButton::canPunch;
  v.realMode = !state::ads::crazyMode;
  v.tiredness = blue ? state::TirednessBarRight::cur_tiredness : state::TirednessBarLeft::cur_tiredness;
  v.otherPunching = blue ? state::RedButton::itIsKick : state::BlueButton::itIsKick;
  v.otherExhausted = !(blue ? state::RedButton::canPunch : state::BlueButton::canPunch);
  // Standing on the ground, as far as a player can tell: not risen above the floor.
  v.grounded = self->transform().position().y < 5.5f;
  switch (hard_.decide(v)) {
    case HardComputer::Act::Press:
      if (v.canPunch) {
        queue(engine, true);
        hard_.pressed(now, v.headDistance >= HardComputer::kPunchReach, rng_);
      }
      break;
    case HardComputer::Act::Release:
      queue(engine, false);
      hard_.released(now, rng_);
      break;
    case HardComputer::Act::Wait:
      break;
  }
}

}  // namespace ka::app
