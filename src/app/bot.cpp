#include "app/bot.h"

#include <cmath>

#include "control/red_button.h"
#include "core/game_state.h"
#include "core/side.h"
#include "fighter/leg_controller.h"
#include "fighter/limb_controller.h"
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
    sights_.clear();
    hop_ = false;
    restUntil_ = pressedAt_ = sawLetGo_ = -1e9;
    sawSwinging_ = false;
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

namespace {

/// A fist or foot this close to the other head's centre touches it (head radius 2.3, fist 1.1,
/// foot 0.9, and a little for the frame's step).
constexpr float kFistTouch = 3.55f, kFootTouch = 3.35f;

float distance(const Transform* a, const Transform& b) {
  if (!a) return 1e9f;
  const Vec2 d = a->position() - b.position();
  return std::sqrt(d.x * d.x + d.y * d.y);
}

/// Its fists and foot, by side.
template <class Hand, class BackHand, class Leg>
void limbsOf(Engine& e, const Transform*& fist, const Transform*& backFist, const Transform*& foot) {
  if (Hand* h = e.find<Hand>()) fist = h->effectPoint.get();
  if (BackHand* h = e.find<BackHand>()) backFist = h->effectPoint.get();
  if (Leg* l = e.find<Leg>()) foot = l->effectPoint.get();
}

}  // namespace

bool PunchBot::see(Engine& engine, Side side, Sight& out) {
  if (!hard_.look(engine, side, out.view)) return false;
  const bool red = side == Side::Red;
  GameObject* otherBody = bodies_[red ? 1 : 0].in(engine);
  GameObject* otherHead = heads_[red ? 1 : 0].in(engine);
  if (!otherBody || !otherHead) return false;
  out.otherLean = otherBody->transform().rotation();
  const Transform *fist = nullptr, *backFist = nullptr, *foot = nullptr;
  if (red)
    limbsOf<HandController, BackHandController, LegController>(engine, fist, backFist, foot);
  else
    limbsOf<RHandController, RBackHandController, RLegController>(engine, fist, backFist, foot);
  const Transform& head = otherHead->transform();
  out.landed = distance(fist, head) < kFistTouch || distance(backFist, head) < kFistTouch ||
               (out.view.kicks && distance(foot, head) < kFootTouch);
  // Towards the other fighter is +x for red, -x for blue.
  const float facing = red ? 1.0f : -1.0f;
  auto past = [&](const Transform* t) { return t && facing * (t->position().x - head.position().x) > 0; };
  out.pastHead = past(fist) || past(backFist);
  return true;
}

const PunchBot::Sight* PunchBot::seenLate(double now) {
  // The newest frame seen at least a reaction ago; the older ones are forgotten.
  const double seenBy = now - style_.reactionMs / 1000.0 + 1e-6;
  while (sights_.size() > 1 && sights_[1].view.now <= seenBy) sights_.pop_front();
  if (sights_.empty() || sights_.front().view.now > seenBy) return nullptr;
  return &sights_.front();
}

void PunchBot::patient(Engine& engine) {
  const Side side = control_ == "blue-punch" ? Side::Blue : Side::Red;
  if (state::HUDController::paused) return;
  Sight now;
  if (!see(engine, side, now)) return;
  sights_.push_back(now);
  const Sight* seen = seenLate(now.view.now);
  if (!seen) return;
  // The end of the other fighter's punch, as it is seen.
  if (sawSwinging_ && !seen->view.otherSwinging) sawLetGo_ = seen->view.now;
  sawSwinging_ = seen->view.otherSwinging;
  act(engine, now.view.now, *seen);
}

void PunchBot::act(Engine& engine, double now, const Sight& seen) {
  const HardComputer::View& v = seen.view;
  if (holding_) {
    // Its own finger it knows at once; what the punch did it sees late, like everything else.
    const bool shown = v.now > pressedAt_ && (seen.landed || seen.pastHead);
    const bool done = hop_ ? now - pressedAt_ >= kHopHold : shown || now - pressedAt_ >= kLongestHold;
    if (!done) return;
    queue(engine, false);
    restUntil_ = now + (hop_ ? rng_.range(0.15f, 0.35f) : rng_.range(0.1f, 0.25f));
    return;
  }
  if (now < restUntil_ || !v.canPunch) return;
  if (v.headDistance < HardComputer::kPunchReach) {
    // Tiring itself out is no opening; an exhausted fighter in front of it is.
    const bool spare = !v.realMode || v.otherExhausted || v.tiredness <= HardComputer::kTiredLimit;
    const bool opening =
        v.otherSwinging || v.now - sawLetGo_ < kAfterSwing || std::fabs(seen.otherLean) > kOffGuard || v.otherExhausted;
    if (!spare || !opening) return;
    hop_ = false;
  } else {
    if (!v.grounded) return;
    hop_ = true;
  }
  queue(engine, true);
  pressedAt_ = now;
}

}  // namespace ka::app
