#include "control/hard_computer.h"

#include <cmath>

namespace ka {

HardComputer::Act HardComputer::decide(const View& v) {
  // A punch is let go after its hold even when a hit has already ended it: the fists come back.
  if (held_) return v.now - pressedAt_ >= hold_ ? Act::Release : Act::Wait;

  const bool guardUp = v.now - lastRelease_ >= kGuardBack && std::fabs(v.lean) < kUpright;
  if (!guardUp || !v.canPunch) return Act::Wait;
  const bool spare = !v.realMode || v.otherExhausted || v.tiredness <= kTiredLimit;
  if (!spare) return Act::Wait;
  if (v.now - lastRelease_ < pause_) return Act::Wait;

  if (v.headDistance < kPunchReach) return Act::Press;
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
