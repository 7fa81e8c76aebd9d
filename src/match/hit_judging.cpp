// The match screen's controller as the judge of the fighters' hits: what a hit is worth in the
// mode being played, and when none counts.

#include "achievements/ads.h"
#include "match/hud_controller.h"
#include "match/real_mode.h"
#include "match/timer_mode.h"
#include "platform/engine/world.h"

namespace ka {

bool HUDController::resultOnScreen() const {
  for (const Ref<GameObject>* screen : {&TimeModeWhoIsWin, &TimeModeWhoIsWinBlue, &TimeModeWhoIsWinEqual})
    if (const GameObject* s = screen->get(); s && s->live()) return true;
  return false;
}

namespace {
/// The speed awards for the blue fighter's hits of one timed match.
void awardSpeed(World& e) {
  if (ads* book = e.find<ads>()) {
    const int n = ads::PunchesPerGame;
    if (n >= 20)
      book->AchCheaterSpeed();
    else if (n >= 15)
      book->AchLightSpeed();
    else if (n >= 10)
      book->AchRabbitSpeed();
    else if (n >= 5)
      book->AchSuperFast();
  }
}
}  // namespace

void HUDController::hitScored(Side side, bool fist) {
  World& e = engine();
  if (ads::crazyMode) {
    if (side == Side::Red) {
      RedKickScore::AddPoints(1);
    } else {
      ++ads::PunchesPerGame;
      BlueKickScore::AddPoints(1);
      awardSpeed(e);
    }
  } else if (fist) {
    // A life of the fighter hit: real mode counts a fist on the head, not a foot.
    if (RealMode* rm = e.find<RealMode>()) {
      if (side == Side::Red)
        rm->PunchRight();
      else
        rm->PunchLeft();
    }
  }
}

}  // namespace ka
