#include "control/hard_computer.h"

#include <cmath>

#include "core/game_state.h"
#include "fighter/body.h"
#include "platform/world.h"

namespace ka {

bool HardComputer::look(World& e, Side side, View& out) {
  GameObject* self = bodies_.in(e, side);
  GameObject* head = heads_.in(e, other(side));
  const BodyBalance* body = self ? self->get<BodyBalance>() : nullptr;
  if (!head || !body) return false;
  // Distances towards the other fighter and leans mirrored, so both sides read the same numbers.
  const float toward = facing(side);
  out.now = e.clock().realTime();
  out.headDistance = toward * (head->transform().position().x - self->transform().position().x);
  out.lean = toward * self->transform().rotation();
  out.grounded = body->grounded;
  out.canPunch = state::canPunch(side);
  out.realMode = !state::ads::crazyMode;
  out.tiredness = side == Side::Red ? state::TirednessBarLeft::cur_tiredness : state::TirednessBarRight::cur_tiredness;
  out.otherExhausted = !state::canPunch(other(side));
  out.otherSwinging = state::itIsKick(other(side));
  GameObject* ownHead = heads_.in(e, side);
  out.headRise = ownHead ? head->transform().position().y - ownHead->transform().position().y : 0;
  out.kicks = state::ads::kickBoxing;
  return true;
}

HardComputer::Act HardComputer::decide(const View& v) {
  // The end of the other fighter's punch is noted whatever it is doing itself.
  if (otherWasSwinging_ && !v.otherSwinging) otherLetGo_ = v.now;
  otherWasSwinging_ = v.otherSwinging;
  // A punch is let go after its hold even when a hit has already ended it: the fists come back.
  if (held_) return v.now - pressedAt_ >= hold_ ? Act::Release : Act::Wait;

  const bool guardUp = v.now - lastRelease_ >= kGuardBack && std::fabs(v.lean) < kUpright;
  if (!guardUp || !v.canPunch) return Act::Wait;
  if (!spare(v)) return Act::Wait;
  const bool inReach = v.headDistance < kPunchReach;
  // The pause is for when nothing happens: a swing coming in is met at once (the two punches
  // cross), and one that has just ended is followed up before the other's guard is back.
  if (inReach && (v.otherSwinging || v.now - otherLetGo_ < kFollowUp)) return Act::Press;
  if (v.now - lastRelease_ < pause_) return Act::Wait;

  // A hopping fighter comes down in front of it: neither a kick nor a hop meets it in the air.
  const bool headAbove = v.kicks && v.headRise > kKickRise;
  if (headAbove && v.now - lastRelease_ < pause_ + kHeadWait) return Act::Wait;
  if (inReach) return Act::Press;
  // Out of reach: a short press hops it closer.
  if (v.grounded) return Act::Press;
  return Act::Wait;
}

void HardComputer::pressed(double now, bool hop, Random& random) {
  held_ = true;
  pressedAt_ = now;
  // Holds and pauses vary, so a fixed rhythm meets no fixed answer.
  hold_ = hop ? 0.1 : random.range(0.15f, 0.35f);
}

void HardComputer::released(double now, Random& random) {
  held_ = false;
  lastRelease_ = now;
  pause_ = random.range(0.05f, 0.2f);
}

}  // namespace ka
