#pragma once
// What the match camera draws on a window of any shape, and the jolt a hit gives the picture.
//
// The match camera's size is chosen for a screen held sideways. On a tall phone that size would
// cut both fighters at the sides, and on a very wide one it leaves them small in the middle. This
// behaviour, on the camera's object, widens or narrows the drawn view so that both fighters, with
// their reach, are always whole in it and fill a wide screen as they fill a 16:9 one. It only ever
// sets the camera's drawn view: the camera's own position and size, which the match steers, are
// left as they are.

#include <vector>

#include "core/fighter_tags.h"
#include "platform/draw/math.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/world.h"

namespace ka {

class ViewFit : public Behaviour {
 public:
  /// The screen shape the camera's sizes are chosen for.
  static constexpr float kReferenceAspect = 16.0f / 9.0f;
  /// Room kept beyond the fighters' drawn parts, in world units: what a flung limb travels in the
  /// frame between this fit and the picture.
  static constexpr float kRoom = 1.5f;
  /// A wide screen's view is never lower than this half-height: a hop's top stays in sight.
  static constexpr float kLowestHalfHeight = 15;
  /// World units a second by which the view narrows again once the fighters come together.
  static constexpr float kNarrowSpeed = 6;
  /// A hit's jolt: how far the picture moves at first, and for how many seconds it shakes.
  static constexpr float kShakeUnits = 0.45f;
  static constexpr double kShakeSeconds = 0.2;

  /// The drawn half-height for a camera of orthographic size `ortho` on a screen of this shape,
  /// before the fighters are looked at.
  static float shaped(float ortho, float aspect);
  /// The least drawn half-height that shows the span from `left` to `right`, with room, across a
  /// screen of this shape, centred at `cameraX`.
  static float across(float aspect, float cameraX, float left, float right);
  /// Everything drawn and live of the fighter that `part` belongs to, in its tree's order.
  static void drawnParts(const GameObject& part, std::vector<const Drawable*>& out);

  /// A hit: the picture jolts, the stronger the nearer `strength` is to 1.
  void shake(float strength = 1);

  void onFrame() override;

 private:
  /// The fighters and their drawn parts, found again only when what is live changes.
  FighterLookup bodies_{bodyTag};
  StructureStamp partsFound_;
  std::vector<const Drawable*> parts_;
  float across_ = 0;  // what the fighters need, narrowing gently
  double shakeStart_ = -1;
  float shakeStrength_ = 0;
  Vec2 shakeOffset(double now) const;
};

}  // namespace ka
