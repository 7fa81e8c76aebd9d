#include "fighter/contact_scoring.h"

#include "achievements/ads.h"
#include "core/fighter_tags.h"
#include "core/game_state.h"
#include "match/hud_controller.h"
#include "match/real_mode.h"
#include "match/timer_mode.h"
#include "platform/engine/world.h"

namespace ka {

bool punchUnderWay(Side side) { return state::itIsKick(side); }

const char* opponentHead(Side side) { return headTag(other(side)); }

bool resultOnScreen(const World& e) {
  const HUDController* h = e.find<HUDController>();
  if (!h) return false;
  for (const Ref<GameObject>* screen : {&h->TimeModeWhoIsWin, &h->TimeModeWhoIsWinBlue, &h->TimeModeWhoIsWinEqual})
    if (const GameObject* s = screen->get(); s && s->live()) return true;
  return false;
}

bool roundDecided() {
  return !ads::crazyMode && (state::RealMode::leftLifes <= 0 || state::RealMode::rightLifes <= 0);
}

namespace {
/// The speed awards for the blue fighter's hits of one timed match.
void awardSpeed(World& e) {
  if (ads* book = e.find<ads>()) {
    const int n = ads::PunchesPerGame;
    if (n >= 20) book->AchCheaterSpeed();
    else if (n >= 15) book->AchLightSpeed();
    else if (n >= 10) book->AchRabbitSpeed();
    else if (n >= 5) book->AchSuperFast();
  }
}
}  // namespace

void scoreHit(World& e, Side side, bool fist, const Ref<Transform>& effectPoint, const Template& boomEffect,
              Ref<RealMode>& realMode) {
  state::DestroyBoom::enableEffect = true;
  if (Transform* at = effectPoint.get(); at && boomEffect) e.spawn(boomEffect, at->position3(), at->rotation());
  if (ads::crazyMode) {
    if (side == Side::Red) {
      RedKickScore::AddPoints(1);
    } else {
      ++ads::PunchesPerGame;
      BlueKickScore::AddPoints(1);
      awardSpeed(e);
    }
  } else if (fist) {
    realMode = Ref<RealMode>(e.find<RealMode>());
    if (RealMode* rm = realMode.get()) {
      if (side == Side::Red) rm->PunchRight();
      else rm->PunchLeft();
    }
  }
  state::itIsKick(side) = false;
}

}  // namespace ka
