#pragma once
// The physics layers of the match and which of them touch.

#include "platform/physics/physics.h"

namespace ka::content::layers {

constexpr int kGround = 8;
// Each side has its own layers, so a fighter's parts pass through each other while both fighters
// stand on the floor and meet each other.
constexpr int kRedBody = 9, kRedHead = 10, kRedFist = 11, kRedLimb = 12, kRedFoot = 13;
constexpr int kBlueBody = 14, kBlueHead = 15, kBlueFist = 16, kBlueLimb = 17, kBlueFoot = 18;
// A hand is on its side's fist layer while its punch is under way and on the guard layer
// otherwise. Both meet everything the fist meets, except that the two sides' guards pass each
// other and so do two punches: a glove meets the other's glove only when one punches into the
// other's guard.
constexpr int kRedGuard = 19, kBlueGuard = 20;
// A raised forearm blocks: while its hand is in guard the forearm meets the other's fists, and
// nothing else (a kick comes in under it); once its hand punches it goes over to the side's limb layer and meets
// nothing of the other. Without it a rising punch passed under the gloves into the chin 9 times in
// 10, guard up or not.
constexpr int kRedBlock = 21, kBlueBlock = 22;
// A foot in a wide kick, on its way up to the head, passes the other's body, and a raised guard
// stops it. On the foot layer a wide kick at close quarters met the chest and shoved the other
// fighter off instead of reaching the head: feet brought a fifth of kick mode's points, and
// with the fighters shoved apart their fists met a head about half as often as in crazy mode.
constexpr int kRedWideKick = 23, kBlueWideKick = 24;

/// The match's collision table: bodies, heads and fists stand on the floor; feet and upper arms do
/// not (the feet would prop the body up, the arms would snag); everything of one fighter meets
/// everything of the other except the upper arms, which only carry the fists, and gloves, which
/// meet only as a punch into a guard.
void applyMatchTable(PhysicsWorld& physics);

}  // namespace ka::content::layers
