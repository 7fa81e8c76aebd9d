#pragma once
// The contact rules' common ground, shared by the fists and the feet of both fighters: what counts
// as a touch that scores, and what a scoring hit does.

#include "core/fighter_tags.h"
#include "core/side.h"
#include "platform/engine/object.h"
#include "platform/engine/template.h"
#include "platform/physics/rigid_body.h"

namespace ka {

/// The other fighter's head tag.
const char* opponentHead(Side side);
/// A punch of this side is under way.
bool punchUnderWay(Side side);
/// A match result is on screen (MatchJudge::resultOnScreen); never without a match.
bool resultOnScreen(const World& e);

/// A real-mode round has been decided: a fighter has no lives left. Until the next round loads, in
/// the break that shows the round's result, no touch scores.
bool roundDecided();

/// How fast a fist or a foot came at the other head: its speed less the head's, read before each
/// physics step (after it the contact has taken the speed out), along the line between them. A fist
/// or a foot resting against the other's face touches it anew without coming at it: whenever a
/// press changes its layer, or a kick of a fluttering press barely leaves the face.
class Approach {
 public:
  /// A touch lands only when it came at the head at least this fast (units a second); a thrown
  /// punch closes at 30 to 60.
  static constexpr float kLandingSpeed = 8.0f;
  /// Before a step: how `point`, carried by `limb`, moves against the head of the other side.
  void before(const World& e, Side side, const RigidBody* limb, const Transform* point);
  /// At a touch of `head`: the speed at which `point` was closing on it.
  float closingSpeed(const GameObject& head, const Transform* point) const;

 private:
  Vec2 relative_{};
  FighterLookup heads_{headTag};
};

/// What a scoring hit does: the book hears of it (PunchTally), the burst at the limb, then the
/// match's judge counts it (the point or the life), then the punch ends.
void scoreHit(World& e, Side side, bool fist, const Ref<Transform>& effectPoint, const Template& boomEffect);

}  // namespace ka
