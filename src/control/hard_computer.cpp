#include "control/hard_computer.h"

#include <algorithm>
#include <cmath>

#include "core/game_state.h"
#include "fighter/body.h"
#include "platform/engine/world.h"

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
  if (GameObject* otherBody = bodies_.in(e, other(side))) out.otherLean = toward * otherBody->transform().rotation();
  return true;
}

bool HardComputer::otherOpen(const View& v) const {
  if (v.otherExhausted || std::fabs(v.otherLean) > kUpright) return true;
  const double seen = v.now - reaction_;
  // What the other was doing then: the last of its swings' beginnings and ends before then.
  for (size_t i = 0; i < edgeCount_; ++i) {
    const Edge& e = edges_[(edgeNext_ + kEdges - 1 - i) % kEdges];
    if (e.at > seen) continue;
    // Swinging then, or its guard still coming back from a swing.
    return e.swinging || seen - e.at < kFollowUp;
  }
  return false;
}

bool HardComputer::rhythm(double seen, double now, double& nextStart) const {
  // The beginnings seen by then, latest first.
  std::array<double, kRhythmCount + 1> starts{};
  int found = 0;
  for (size_t i = 0; i < edgeCount_ && found <= kRhythmCount; ++i) {
    const Edge& e = edges_[(edgeNext_ + kEdges - 1 - i) % kEdges];
    if (e.at <= seen && e.swinging) starts[found++] = e.at;
  }
  if (found <= kRhythmCount) return false;
  double lo = 1e9, hi = 0, sum = 0;
  for (int i = 0; i < kRhythmCount; ++i) {
    const double gap = starts[i] - starts[i + 1];
    lo = std::min(lo, gap);
    hi = std::max(hi, gap);
    sum += gap;
  }
  const double mean = sum / kRhythmCount;
  if (mean < kRhythmQuickest || mean >= kRhythmSlowest || hi - lo > kRhythmSpread * mean) return false;
  // Two beats gone by without a swing: the rhythm is broken off.
  if (now - starts[0] > 3 * mean) return false;
  nextStart = starts[0];
  while (nextStart + kMeetDelay + kMeetWindow <= now) nextStart += mean;
  return true;
}

HardComputer::Act HardComputer::decide(const View& v) {
  // The other fighter's swings are noted whatever it is doing itself.
  if (otherWasSwinging_ != v.otherSwinging) {
    edges_[edgeNext_] = {v.now, v.otherSwinging};
    edgeNext_ = (edgeNext_ + 1) % kEdges;
    edgeCount_ = std::min(edgeCount_ + 1, kEdges);
  }
  otherWasSwinging_ = v.otherSwinging;
  // Whether the other fighter is coming nearer by itself: then there is no need to hop in (a hop
  // is a press, and a press opens the guard).
  if (v.headDistance < lastDistance_ - 0.05f) lastCame_ = v.now;
  lastDistance_ = v.headDistance;
  // A punch is let go after its hold even when a hit has already ended it: the fists come back.
  if (held_) return v.now - pressedAt_ >= hold_ ? Act::Release : Act::Wait;

  const bool guardUp = v.now - lastRelease_ >= kGuardBack && std::fabs(v.lean) < kUpright;
  if (!guardUp || !v.canPunch) return Act::Wait;
  if (!spare(v)) return Act::Wait;
  const bool inReach = v.headDistance < kPunchReach;
  // Against a steady quick rhythm what it sees comes too late to answer: the swing it reacts to is
  // over before its fist is there, and its own swing is open to the next. So it keeps its guard up
  // for the swing it expects and throws just after that swing meets it.
  double expected = 0;
  if (inReach && !v.otherExhausted && std::fabs(v.otherLean) <= kUpright && rhythm(v.now - reaction_, v.now, expected))
    return v.now >= expected + kMeetDelay ? Act::Press : Act::Wait;
  // A punch into a raised guard is spent and leaves its thrower open, so it answers what it sees:
  // a swing coming in is met (the swinger's guard is down), one that has just ended is followed
  // up before the other's guard is back.
  if (inReach && otherOpen(v)) return Act::Press;
  if (v.now - lastRelease_ < pause_) return Act::Wait;

  // With nothing to answer it leads now and then, so two guards do not stand and stare; a hopping
  // fighter comes down in front of it first (neither a kick nor a hop meets it in the air), but it
  // never waits longer than kHeadWait for that.
  const bool headAbove = v.kicks && v.headRise > kKickRise;
  if (inReach) return v.now >= leadAt_ && !(headAbove && v.now < leadAt_ + kHeadWait) ? Act::Press : Act::Wait;
  if (headAbove && v.now - lastRelease_ < pause_ + kHeadWait) return Act::Wait;
  // Out of reach: a short press hops it closer, unless the other is on its way.
  if (v.grounded && v.now - lastCame_ >= kComingWait) return Act::Press;
  return Act::Wait;
}

void HardComputer::pressed(const View& v, Random& random) {
  held_ = true;
  pressedAt_ = v.now;
  // Holds and pauses vary, so a fixed rhythm meets no fixed answer.
  hold_ = hops(v)       ? 0.1
          : flurries(v) ? random.range(kFlurryHoldMin, kFlurryHoldMax)
          : v.kicks     ? random.range(kKickHoldMin, kKickHoldMax)
                        : random.range(kHoldMin, kHoldMax);
}

void HardComputer::released(double now, Random& random) {
  held_ = false;
  lastRelease_ = now;
  pause_ = random.range(0.05f, 0.2f);
  leadAt_ = now + random.range(kLeadMin, kLeadMax);
  reaction_ = random.range(kReactionMin, kReactionMax);
}

}  // namespace ka
