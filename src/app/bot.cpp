#include "app/bot.h"

#include <cmath>

#include "control/red_button.h"
#include "core/game_state.h"
#include "core/side.h"
#include "fighter/fighter_limbs.h"
#include "platform/frame/engine.h"
#include "platform/ui/ui.h"

namespace ka::app {

void PunchBot::tick(Engine& engine) {
  const double now = engine.clock().realTime();
  if (engine.sceneName() != scene_) {
    // A new scene starts with the control up and a fresh wind-up.
    scene_ = engine.sceneName();
    holding_ = false;
    nextAt_ = -1;
    hard_ = HardComputer();
    memory_ = {};
  }
  if (style_.patient) {
    patient(engine);
    return;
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
    const RedButton::Range easyWindUp = RedButton::easyWindUp();
    return easy ? rng_.range(easyWindUp.min, easyWindUp.max) : rng_.range(RedButton::kWindUpMin, RedButton::kWindUpMax);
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
  const RedButton::Range easyHold = RedButton::easyHold();
  nextAt_ =
      now + (easy ? rng_.range(easyHold.min, easyHold.max) : rng_.range(RedButton::holdMin(), RedButton::kHoldMax));
}

void PunchBot::fight(Engine& engine) {
  HardComputer::View v;
  if (state::HUDController::paused || !hard_.look(engine, side_, v)) return;
  switch (hard_.decide(v)) {
    case HardComputer::Act::Press:
      if (v.canPunch) {
        queue(engine, true);
        hard_.pressed(v, rng_);
      }
      break;
    case HardComputer::Act::Release:
      queue(engine, false);
      hard_.released(v.now, rng_);
      break;
    case HardComputer::Act::Wait: break;
  }
}

bool PunchBot::see(Engine& engine, Sight& out) {
  if (!hard_.look(engine, side_, out.view)) return false;
  GameObject* otherBody = bodies_.in(engine, other(side_));
  GameObject* otherHead = heads_.in(engine, other(side_));
  if (!otherBody || !otherHead) return false;
  out.otherLean = otherBody->transform().rotation();
  const FighterLimbs own = limbsOf(engine, side_);
  const Transform& head = otherHead->transform();
  // A hit shows as the point it scores (a fist at the head is no hit unless it came at it).
  out.points = state::ads::crazyMode ? state::kickScore(side_)
                                     : -(side_ == Side::Red ? state::RealMode::rightLifes : state::RealMode::leftLifes);
  auto past = [&](const Transform* t) { return t && facing(side_) * (t->position().x - head.position().x) > 0; };
  out.pastHead = past(own.fist) || past(own.backFist);
  return true;
}

const PunchBot::Sight* PunchBot::seenLate(double now) {
  Memory& m = memory_;
  // The newest frame seen at least a reaction ago; the older ones are forgotten.
  const double seenBy = now - style_.reactionMs / 1000.0 + 1e-6;
  while (m.sights.size() > 1 && m.sights[1].view.now <= seenBy) m.sights.pop_front();
  if (m.sights.empty() || m.sights.front().view.now > seenBy) return nullptr;
  return &m.sights.front();
}

void PunchBot::patient(Engine& engine) {
  Memory& m = memory_;
  if (state::HUDController::paused) return;
  Sight now;
  if (!see(engine, now)) return;
  m.sights.push_back(now);
  const Sight* seen = seenLate(now.view.now);
  if (!seen) return;
  // The end of the other fighter's punch, as it is seen.
  if (m.sawSwinging && !seen->view.otherSwinging) m.sawLetGo = seen->view.now;
  m.sawSwinging = seen->view.otherSwinging;
  act(engine, now.view.now, *seen);
}

void PunchBot::act(Engine& engine, double now, const Sight& seen) {
  Memory& m = memory_;
  const HardComputer::View& v = seen.view;
  if (holding_) {
    // Its own finger it knows at once; what the punch did it sees late, like everything else.
    const bool shown = v.now > m.pressedAt && (seen.points != m.pointsAtPress || seen.pastHead);
    const bool done = m.hop ? now - m.pressedAt >= kHopHold : shown || now - m.pressedAt >= kTap;
    if (!done) return;
    queue(engine, false);
    m.restUntil = now + (m.hop ? rng_.range(0.15f, 0.35f) : rng_.range(0.1f, 0.25f));
    return;
  }
  if (now < m.restUntil || !v.canPunch) return;
  if (v.headDistance < HardComputer::kPunchReach) {
    // Tiring itself out is no opening; an exhausted fighter in front of it is.
    const bool spare = HardComputer::spare(v);
    const bool opening = v.otherSwinging || v.now - m.sawLetGo < kAfterSwing || std::fabs(seen.otherLean) > kOffGuard ||
                         v.otherExhausted;
    if (!spare || !opening) return;
    m.hop = false;
  } else {
    if (!v.grounded) return;
    m.hop = true;
  }
  queue(engine, true);
  m.pressedAt = now;
  m.pointsAtPress = m.sights.back().points;
}

}  // namespace ka::app
