#include "fighter/contact_scoring.h"

#include "core/fighter_tags.h"
#include "core/game_state.h"
#include "core/match_judge.h"
#include "core/punch_tally.h"
#include "platform/engine/world.h"

namespace ka {

bool punchUnderWay(Side side) { return state::itIsKick(side); }

const char* opponentHead(Side side) { return headTag(other(side)); }

bool resultOnScreen(const World& e) {
  const MatchJudge* judge = e.find<MatchJudge>();
  return judge && judge->resultOnScreen();
}

bool roundDecided() {
  return !state::ads::crazyMode && (state::RealMode::leftLifes <= 0 || state::RealMode::rightLifes <= 0);
}

void Approach::before(const World& e, Side side, const RigidBody* limb, const Transform* point) {
  GameObject* head = heads_.in(e, other(side));
  const RigidBody* skull = head ? head->get<RigidBody>() : nullptr;
  // What meets is the limb and the head as they move: a head that hops onto a glove is hit too.
  relative_ = limb && point ? limb->velocityAt(point->position()) : Vec2{};
  if (skull) relative_ -= skull->velocity();
}

float Approach::closingSpeed(const GameObject& head, const Transform* point) const {
  if (!point) return 0;
  const Vec2 towards = head.transform().position() - point->position();
  const float d = towards.length();
  return d > 0 ? (relative_.x * towards.x + relative_.y * towards.y) / d : 0;
}

void scoreHit(World& e, Side side, bool fist, const Ref<Transform>& effectPoint, const Template& boomEffect) {
  if (PunchTally* tally = e.find<PunchTally>()) tally->punchLanded(side, fist);
  state::DestroyBoom::enableEffect = true;
  if (Transform* at = effectPoint.get(); at && boomEffect) e.spawn(boomEffect, at->position3(), at->rotation());
  if (MatchJudge* judge = e.find<MatchJudge>()) judge->hitScored(side, fist);
  state::itIsKick(side) = false;
}

}  // namespace ka
