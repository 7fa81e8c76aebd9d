#pragma once
// The numbers of the limbs: where each joint guards, punches, locks and drops, per fighter. The
// controllers steer by them, and the rigs build their joints in the guard they give, so each
// number is written here once.
//
// Limit pairs are written exactly as the controllers write them, min first, also where min is the
// larger number (the hinge hands Box2D the ordered pair).

#include "core/side.h"
#include "platform/physics/physics.h"

namespace ka {

/// The numbers of one limb class. Speeds are signs on the class's own speed field.
struct LimbTable {
  float returnSign;
  JointAngleLimits guard;
  /// Return lock: past this angle (above it when `returnAbove`, else below it) the limb is pinned.
  float returnThreshold;
  bool returnAbove;
  float returnPin;
  float punchSign;
  JointAngleLimits punch;
  float punchThreshold;
  bool punchAbove;
  float punchPin;
  JointAngleLimits drop;
};

/// Stance and kick positions of one leg. The legs never touch the motor.
struct LegTable {
  JointAngleLimits stance, wide, narrow;
};

namespace limbs {

// Return speed sign, guard, return lock (threshold, above?, pin), punch speed sign, punch limits,
// punch lock (threshold, above?, pin), drop limits.
inline constexpr LimbTable kRedHand{-1, {-120, -130}, -130, false, -130, +1, {-25, -20}, -30, true, -25, {-130, 0}};
inline constexpr LimbTable kRedArm{+1, {80, 85}, 85, true, 85, -1, {0, 5}, 5, false, 5, {0, 85}};
inline constexpr LimbTable kBlueHand{+1, {130, 120}, 130, true, 130, -1, {20, 25}, 30, false, 25, {0, 130}};
// The blue arms, front and back, are the red ones' mirror image, and like the red ones share one
// table. The blue front arm used to guard at -85..-90, five
// degrees off the mirror: the same presses on both sides then went 90 to 42 for blue when short
// and 74 to 51 for red when long (150 seeds each, the same character); mirrored, 64 to 55 and 61
// to 60. Only the loser's dropped arm hangs further on the blue side.
inline constexpr LimbTable kBlueArm{-1, {-80, -85}, -85, false, -85, +1, {0, -5}, -5, true, -5, {0, -90}};

inline constexpr LegTable kRedLeg{{-15, -10}, {-120, -125}, {-70, -75}};
inline constexpr LegTable kBlueLeg{{10, 15}, {120, 125}, {70, 75}};

/// Seconds after a punch ends before its fighter's guard blocks again: a swing leaves a fighter
/// open for a moment, which is what a punish after a release aims at.
inline constexpr double kGuardRecovery = 0.15;
/// Seconds a guard holds without a punch from behind it; then it no longer blocks until its
/// fighter punches again. A round is won by hitting, and a fighter who never swings cannot keep
/// it going for ever: against an idle player the Easy computer's rounds ran to 158 s.
inline constexpr double kGuardHeld = 10;

constexpr const LimbTable& hand(Side s) { return s == Side::Red ? kRedHand : kBlueHand; }
constexpr const LimbTable& arm(Side s) { return s == Side::Red ? kRedArm : kBlueArm; }
constexpr const LegTable& leg(Side s) { return s == Side::Red ? kRedLeg : kBlueLeg; }

/// The middle of a limit pair: where a limb built in its guard or stance stands.
constexpr float middle(JointAngleLimits l) { return (l.min + l.max) / 2; }

}  // namespace limbs

}  // namespace ka
