#pragma once
// The contact rules' common ground, shared by the fists and the feet of both fighters: what counts
// as a touch that scores, and what a scoring hit does.

#include "core/side.h"
#include "platform/engine/object.h"
#include "platform/engine/template.h"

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

/// What a scoring hit does: the book hears of it (PunchTally), the burst at the limb, then the
/// match's judge counts it (the point or the life), then the punch ends.
void scoreHit(World& e, Side side, bool fist, const Ref<Transform>& effectPoint, const Template& boomEffect);

}  // namespace ka
