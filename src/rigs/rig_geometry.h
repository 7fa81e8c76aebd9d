#pragma once
// The geometry of the rig, shared by its art and its bodies: the red fighter's, in the root's
// frame (the blue fighter is its mirror image). See fighters.cpp for what each number does.

#include <cmath>
#include <vector>

#include "art/palette.h"
#include "fighter/limb_tables.h"
#include "platform/draw/math.h"

namespace ka::content::rig {

// ---- Geometry of the red rig, in the root's frame ----
inline constexpr Vec2 kNeck{0, 10};
// The body's origin: the top of the trunks. The body's own centre of mass, 7 below its origin,
// then lies 2 under the floor line, and the whole fighter's, limbs and head included, on it: well
// under the centre of the round bottom, so the fighter rocks back upright by itself.
inline constexpr Vec2 kBodyOrigin{0, 5};
inline constexpr Vec2 kHeadAt{0.3f, 12.8f};
inline constexpr float kHeadRadius = 2.3f;
inline constexpr Vec2 kShoulder{0.6f, 10.6f};
inline constexpr Vec2 kBackShoulder{-0.5f, 10.7f};
inline constexpr float kUpperArm = 3.0f, kForearm = 4.6f, kFistRadius = 1.1f, kForearmWidth = 1.2f;
inline constexpr float kArmZero = 28;  // upper-arm direction at arm angle 0
inline constexpr float kHandZero = 8;  // forearm direction in the template frame at hand angle 0
// The rig is built standing in the middle of its guard (red numbers; blue mirrors them).
inline constexpr float kArmGuard = limbs::middle(limbs::kRedArm.guard),
                       kHandGuard = limbs::middle(limbs::kRedHand.guard);
inline constexpr Vec2 kHip{0.8f, 6.8f};
inline constexpr float kLeg = 6.4f, kFootRadius = 0.9f;
inline constexpr float kLegZero = -80, kLegStance = limbs::middle(limbs::kRedLeg.stance);
inline constexpr float kBaseRadius = 3.4f;
inline constexpr Vec2 kBaseCenter{0, -6.6f};  // neck frame

inline constexpr float kBodyDensity = 0.8f;
inline constexpr float kArmDensity = 0.1f, kGloveDensity = 0.15f, kBootDensity = 0.25f, kHeadDensity = 0.15f;
// In kick mode the boot is a weapon, and a lighter one: a wide kick rises past the other's body
// to the head, and with the standing boot's weight its hits threw the fighter it caught onto its
// back, where in slow motion (no righting torque) it lay for seconds.
inline constexpr float kKickBootDensity = 0.1f;

using palette::kCream;
using palette::kInk;
// The body's shapes and art are drawn about the neck ("neck frame") and placed on the body at
// this offset.
inline constexpr Vec2 kNeckInBody = kNeck - kBodyOrigin;
// The torso, in the neck frame: a trapezoid from the shoulders down to the waistband.
inline const std::vector<Vec2> kTorso = {{-2.3f, 0.6f}, {2.3f, 0.6f}, {3.2f, -4.6f}, {-3.2f, -4.6f}};
inline constexpr float kLine = 0.16f;

/// The unit vector at `degrees`.
inline Vec2 dir(float degrees) { return {std::cos(degrees * kDegToRad), std::sin(degrees * kDegToRad)}; }

/// Builds in the red frame and mirrors for the blue corner.
struct Mirror {
  float f;  // facing(): +1 red, -1 blue
  Vec2 p(Vec2 v) const { return {v.x * f, v.y}; }
  float angle(float degrees) const { return f > 0 ? degrees : 180 - degrees; }
  float rot(float degrees) const { return degrees * f; }
  std::vector<Vec2> pts(std::vector<Vec2> v) const {
    for (Vec2& q : v) q.x *= f;
    return v;
  }
};

/// A rounded bar from a to b of half-width r, as a polygon.
inline std::vector<Vec2> capsule(Vec2 a, Vec2 b, float r) {
  const Vec2 d = b - a;
  const float base = std::atan2(d.y, d.x) * kRadToDeg;
  std::vector<Vec2> out;
  for (int i = 0; i <= 8; ++i) out.push_back(b + rotate({r, 0}, base - 90 + i * 22.5f));
  for (int i = 0; i <= 8; ++i) out.push_back(a + rotate({r, 0}, base + 90 + i * 22.5f));
  return out;
}

/// Points on a circle of radius r about c, from one direction to another, in degrees.
inline std::vector<Vec2> arc(Vec2 c, float r, float from, float to, int steps = 12) {
  std::vector<Vec2> out;
  for (int i = 0; i <= steps; ++i) out.push_back(c + dir(from + (to - from) * i / steps) * r);
  return out;
}

}  // namespace ka::content::rig
