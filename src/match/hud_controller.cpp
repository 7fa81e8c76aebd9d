#include "match/hud_controller.h"

#include "achievements/ads.h"
#include "core/saved_keys.h"
#include "match/real_mode.h"
#include "match/timer_mode.h"
#include "presentation/main_camera.h"

namespace ka {

namespace {
void show(const Ref<GameObject>& o, bool on) {
  if (GameObject* g = o.get()) g->setActive(on);
}
}  // namespace

void HUDController::onStart() {
  // 1. The notification flag, and the book.
  ads::itIsAch = false;
  adsPrivate = Ref<ads>(engine().find<ads>());

  // 2. The mode's interface. The other mode's group is hidden before its behaviours start, so they
  //    neither start nor run.
  if (ads::crazyMode) {
    show(pauseButtonRealMode, false);
    show(TirednessBarLeft, false);
    show(TirednessBarRight, false);
    show(RealModeUI, false);
  } else {
    show(pauseButton, false);
    pauseButton = pauseButtonRealMode;
    show(pauseButton, true);
    show(TirednessBarLeft, true);
    show(TirednessBarRight, true);
    show(TimeModeUI, false);
    TimeModeUI = RealModeUI;
    show(TimeModeUI, true);
  }

  // 3, 4.
  MainCamera::targetOrtho = 17;
  show(topFrame, false);
  show(bottomFrame, false);

  // 5. A new match, the next round or a position reset, told apart by the game state alone.
  if (!reloaded) {
    if (ads::crazyMode) {
      ads::PunchesPerGame = 0;
      TimerMode::saveTime = 30;
      BlueKickScore::score = 0;
      RedKickScore::score = 0;
      drawLevel();
    } else if (RoundText::roundCounter < 2) {
      ads::PunchesPerGame = 0;
      drawLevel();
    } else {
      levelId = RealMode::levelId;
    }
  } else {
    // The mode's own set-up consumes the request.
    levelId = ads::crazyMode ? TimerMode::saveLevelId : RealMode::levelId;
  }

  // 6 to 12.
  show(LeftButton, !SetComputerAi);
  winMenuEnabled = false;
  LevelBackgroundSet();
  AddCharacters();
  show(PauseMenu, false);
  paused = false;
  engine().clock().setTimeScale(1);
  show(bigButtonLeft, true);
  show(bigButtonRight, true);
  show(Referee, true);
  show(TimeModeWhoIsWin, false);
  show(TimeModeWhoIsWinBlue, false);
  show(TimeModeWhoIsWinEqual, false);
  show(InfoMenu, false);
  show(ADBlock, false);
  show(RatePromoText, false);
}

void HUDController::drawLevel() {
  levelId = engine().random().range(1, 6);
  engine().log().line("levelId = " + std::to_string(levelId));
}

void HUDController::LevelBackgroundSet() {
  if (levelId >= 1 && levelId <= 3) {
    show(rioLevel, false);
    show(bakuLevel, levelId == 2);
    show(forestLevel, levelId == 1);
    show(snowLevel, levelId == 3);
  } else if (levelId == 4 || levelId == 5) {
    show(bakuLevel, false);
    show(forestLevel, false);
    show(snowLevel, false);
    show(rioLevel, true);
  }
}

const Template* HUDController::redTemplate(int id) const {
  switch (id) {
    case 1: return &leftSanta;
    case 2: return &leftGirlPrefab;
    case 3: return &leftFootballerPrefab;
    case 4: return &leftLatinaGirlPrefab;
    case 5: return &leftStreetBoxerPrefab;
    case 6: return &leftBrazilian;
    default: return nullptr;
  }
}

const Template* HUDController::blueTemplate(int id) const {
  switch (id) {
    case 1: return &rightGirlPrefab;
    case 2: return &rightStreetBoxerPrefab;
    case 3: return &rightFootballerPrefab;
    case 4: return &rightLatinaGirlPrefab;
    case 5: return &rightSanta;
    case 6: return &rightBrazilian;
    default: return nullptr;
  }
}

void HUDController::AddCharacters() {
  auto spawnAt = [&](const Template* t, const Ref<GameObject>& at) {
    GameObject* point = at.get();
    if (!t || !*t || !point) return;
    engine().spawn(*t, point->transform().position3(), point->transform().rotation());
  };
  spawnAt(redTemplate(LeftCharacterId), StartPositionForLeft);
  if (const Template* blue = blueTemplate(RightCharacterId)) {
    keys::setFlag(engine().store(), keys::boxer(RightCharacterId));
    if (ads* book = adsPrivate.get()) book->CheckForSomeone();
    spawnAt(blue, StartPositionForRight);
  }
}

void HUDController::RefreshCharacters() {
  engine().destroy(engine().findWithTag("Left"));
  engine().destroy(engine().findWithTag("Right"));
  AddCharacters();
}

}  // namespace ka
