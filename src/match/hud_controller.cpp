#include "match/hud_controller.h"

#include "achievements/ads.h"
#include "core/match_entry.h"
#include "core/saved_keys.h"
#include "platform/engine/sound.h"
#include "platform/engine/world.h"
#include "platform/ui/switch.h"
#include "platform/ui/ui.h"
#include "presentation/sound_effects.h"

namespace ka {

namespace {
// A reference that resolves to nothing is skipped, so callers need no check of their own for a
// widget the scene lacks.
void show(const Ref<GameObject>& o, bool on) {
  if (GameObject* g = o.get()) g->setActive(on);
}
}  // namespace

// The order matters. The achievement book is found before AddCharacters() uses it,
// arrangeForMode() settles which widgets pauseButton and TimeModeUI mean, and chooseArena() sets
// levelId before LevelBackgroundSet() reads it.
void HUDController::onStart() {
  ads::itIsAch = false;
  adsPrivate = Ref<ads>(engine().find<ads>());
  arrangeForMode();
  state::MainCamera::targetOrtho = 17;
  show(topFrame, false);
  show(bottomFrame, false);
  chooseArena();
  show(LeftButton, !SetComputerAi);
  fitPunchPads();
  winMenuEnabled = false;
  timedResultShown = false;
  LevelBackgroundSet();
  AddCharacters();
  show(PauseMenu, false);
  // RematchLevel() and LoadLevel() load a scene without touching the pause flag or the clock, so a
  // match left while paused is put right by these two lines in the next one.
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

void HUDController::arrangeForMode() {
  // The other mode's group is hidden before its behaviours start, so they neither start nor run.
  if (ads::crazyMode) {
    show(pauseButtonRealMode, false);
    show(TirednessBarLeft, false);
    show(TirednessBarRight, false);
    show(RealModeUI, false);
  } else {
    show(pauseButton, false);
    // From here on pauseButton and TimeModeUI name the real-mode widgets, so the pause and result
    // code needs no mode test. The timed button has to be hidden before the swap, while the name
    // still reaches it.
    pauseButton = pauseButtonRealMode;
    show(pauseButton, true);
    show(TirednessBarLeft, true);
    show(TirednessBarRight, true);
    show(TimeModeUI, false);
    TimeModeUI = RealModeUI;
    show(TimeModeUI, true);
  }
}

// A reload request outranks mode and round: it reuses the saved arena and leaves the scores alone.
// Otherwise crazy mode starts a new match with both scores at 0, while the other mode goes by the
// round counter: 1 draws an arena, 2 keeps the one in RealMode.
void HUDController::chooseArena() {
  // A new match, the next round or a position reset, told apart by the game state alone.
  if (reloaded) {
    // The mode's own set-up consumes the request.
    setMatchEntry(MatchEntry::PositionReset);
    levelId = ads::crazyMode ? state::TimerMode::saveLevelId : state::RealMode::levelId;
  } else if (ads::crazyMode) {
    setMatchEntry(MatchEntry::NewMatch);
    ads::PunchesPerGame = 0;
    state::TimerMode::saveTime = 30;
    state::BlueKickScore::score = 0;
    state::RedKickScore::score = 0;
    drawLevel();
  } else if (state::RoundText::roundCounter < 2) {
    setMatchEntry(MatchEntry::NewMatch);
    ads::PunchesPerGame = 0;
    drawLevel();
  } else {
    setMatchEntry(MatchEntry::NextRound);
    levelId = state::RealMode::levelId;
  }
}

void HUDController::fitPunchPads() {
  GameObject* pad = bigButtonRight.get();
  UiRect* rect = pad ? pad->get<UiRect>() : nullptr;
  if (!rect) return;
  // The glove stays drawn in its corner; only the touch area grows. Other controls are drawn
  // over the pad, so they still take the touches that land on them.
  if (SetComputerAi)
    rect->setAnchors({0, 0}, {1, 1});
  else
    rect->setAnchors({0.5f, 0}, {1, 1});
}

void HUDController::drawLevel() {
  levelId = engine().random().range(1, 6);
  engine().log().line("levelId = " + std::to_string(levelId));
}

// Ids 1, 2 and 3 show forest, baku and snow, while 4 and 5 share rio. Each branch also hides the
// other backgrounds, and an id outside 1 to 5 changes nothing.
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

// The two sides number their boxers differently: id 1 is leftSanta here but rightGirlPrefab for
// blue, whose Santa is 5. An unknown id gives null, which AddCharacters() takes as no fighter.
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
    // Only the blue boxer is recorded, and the flag is stored before the book is asked to check.
    keys::setFlag(engine().store(), keys::boxer(RightCharacterId));
    if (ads* book = adsPrivate.get()) book->CheckForSomeone();
    spawnAt(blue, StartPositionForRight);
  }
}

// The character ids are read afresh during the call, so a new choice must be set beforehand.
void HUDController::RefreshCharacters() {
  engine().destroy(engine().findWithTag("Left"));
  engine().destroy(engine().findWithTag("Right"));
  AddCharacters();
}

}  // namespace ka

namespace ka {

// ---- Each frame ----

void HUDController::onFrame() {
  if (state::TimerMode::showTimeModeWinner) EnableWhoIsWinMenu();
  if ((state::RealModeTextBlue::showRealModeWinner || state::RealModeTextRed::showRealModeWinner) && !winMenuEnabled) {
    RealModeEnableWhoIsWinMenu();
    winMenuEnabled = true;
  }
  // The referee steps in while the blue fighter stands left of the red one.
  const Transform* blue = state::RightBody::groundPositionRightX.get();
  const Transform* red = state::Torque::groundPositionLeftX.get();
  if (blue && red) {
    const float b = blue->position().x, r = red->position().x;
    if (b < r)
      state::RefereeAnim::EnableReferee = true;
    else if (b > r)
      state::RefereeAnim::EnableReferee = false;
  }
}

// ---- Results ----

void HUDController::EnableWhoIsWinMenu() {
  // A match is counted once, whatever raises the flag again after the result is up.
  if (timedResultShown) {
    state::TimerMode::showTimeModeWinner = false;
    return;
  }
  timedResultShown = true;
  ads* book = adsPrivate.get();
  if (book) book->OneMoreGame();
  arena = Ref<Arena>(engine().find<Arena>());
  if (Arena* a = arena.get()) a->playSound();
  state::MainCamera::targetOrtho = 10;
  const int blue = state::BlueKickScore::score, red = state::RedKickScore::score;
  // Against the computer the player is blue: 3 to 2 books a win, 2 to 3 shows the red panel and
  // books no win or draw. A 0 to 0 result books the plain draw only against the computer, but the
  // zero-zero one with two people as well.
  if (blue > red) {
    if (SetComputerAi && book) book->OneMoreWin();
    show(TimeModeWhoIsWinBlue, true);
  } else if (red > blue) {
    show(TimeModeWhoIsWin, true);
  } else {
    if (SetComputerAi && book) book->OneMoreEqual();
    if (blue == 0 && red == 0 && book) book->ZeroZeroEqual();
    show(TimeModeWhoIsWinEqual, true);
  }
  state::TimerMode::showTimeModeWinner = false;
  show(bigButtonRight, false);
  show(bigButtonLeft, false);
  show(pauseButton, false);
  show(TimeModeUI, false);
  show(Referee, false);
  engine().noteResultShown();
}

void HUDController::RealModeEnableWhoIsWinMenu() {
  ads* book = adsPrivate.get();
  if (book) book->OneMoreGame();
  arena = Ref<Arena>(engine().find<Arena>());
  if (Arena* a = arena.get()) a->playSound();
  state::MainCamera::targetOrtho = 10;
  // Back to 1 so that the next start, unless it is a position reset, takes chooseArena()'s
  // new-match branch instead of going on as a later round.
  state::RoundText::roundCounter = 1;
  if (state::RealModeTextBlue::score >= 2) {
    if (SetComputerAi && book) book->OneMoreWin();
    show(TimeModeWhoIsWinBlue, true);
  } else if (state::RealModeTextRed::score >= 2) {
    show(TimeModeWhoIsWin, true);
  }
  show(TimeModeUI, false);
  show(bigButtonRight, false);
  show(bigButtonLeft, false);
  show(pauseButton, false);
  show(Referee, false);
  // Both flags go down whichever side won; if one is raised again in this scene, winMenuEnabled
  // keeps onFrame() from counting the game twice.
  state::RealModeTextBlue::showRealModeWinner = false;
  state::RealModeTextRed::showRealModeWinner = false;
  engine().noteResultShown();
}

// ---- Pause, speed, leaving ----

bool HUDController::resultDue() const {
  // The latches cover a result this HUD has already handled, and the panels are asked as well, so
  // one that is still up counts by itself.
  if (state::resultDue() || winMenuEnabled || timedResultShown) return true;
  for (const Ref<GameObject>* screen : {&TimeModeWhoIsWin, &TimeModeWhoIsWinBlue, &TimeModeWhoIsWinEqual})
    if (const GameObject* s = screen->get(); s && s->live()) return true;
  return false;
}

void HUDController::EnablePauseMenu() {
  // Only opening the menu is refused. A match that is already paused can still be resumed with a
  // result due; otherwise its clock would stay at 0.
  if (!paused && resultDue()) return;
  PlayButtonSound();
  if (paused) {
    engine().clock().setTimeScale(1);
    show(TimeModeUI, true);
    // Touched only with two players: onStart() hides this button against the computer, and
    // resuming must not bring it back.
    if (!SetComputerAi) show(LeftButton, true);
    show(RightButton, true);
    show(pauseButton, true);
    show(PauseMenu, false);
    paused = false;
  } else {
    show(PauseMenu, true);
    // The menu's switches are redrawn at each opening from the current sound and music settings.
    showSwitch(enableSound, soundButton, soundButtonAlpha);
    showSwitch(enableMusic, musicButton, musicButtonAlpha);
    engine().clock().setTimeScale(0);
    show(TimeModeUI, false);
    if (!SetComputerAi) show(LeftButton, false);
    show(RightButton, false);
    show(pauseButton, false);
    paused = true;
  }
}

// Unlike EnablePauseMenu() this is no toggle: whatever the state before, it ends unpaused, and it
// brings back the big punch buttons too.
void HUDController::PlayButtonPauseMenu() {
  PlayButtonSound();
  show(PauseMenu, false);
  show(TimeModeUI, true);
  show(bigButtonLeft, true);
  show(bigButtonRight, true);
  show(pauseButton, true);
  if (!SetComputerAi) show(LeftButton, true);
  show(RightButton, true);
  engine().clock().setTimeScale(1);
  paused = false;
}

void HUDController::Slow() {
  Clock& c = engine().clock();
  // Exactly 1 becomes 0.4 and any other scale becomes 1, so repeated calls from normal speed give
  // 0.4, 1, 0.4.
  c.setTimeScale(c.timeScale() == 1 ? 0.4 : 1);
}

void HUDController::RematchLevel() {
  PlayButtonSound();
  // Round 1 together with the cleared reload request leads chooseArena() to a new match in either
  // mode. Both must be set before the scene is loaded, since its onStart() reads them.
  state::RoundText::roundCounter = 1;
  ads::resetRealModeScores = true;
  // A fighter that turned over after the final whistle must not turn the new match into a
  // position reset of the old one.
  reloaded = false;
  engine().loadScene(engine().sceneName());
}

void HUDController::LoadLevel() {
  PlayButtonSound();
  engine().loadScene("MainMenu");
}

void HUDController::setInfoEnable() {
  PlayButtonSound();
  show(InfoMenu, true);
}

void HUDController::setInfoDisable() {
  PlayButtonSound();
  show(InfoMenu, false);
}

void HUDController::HideBigButtons() {
  show(bigButtonRight, false);
  show(bigButtonLeft, false);
  show(pauseButton, false);
}

void HUDController::ShowBigButtons() {
  show(bigButtonRight, true);
  show(bigButtonLeft, true);
  show(pauseButton, true);
}

void HUDController::DisablePauseButton() {
  // Looked up at each call because arrangeForMode() may have pointed pauseButton at the real-mode
  // widget. Only the Button stops responding; the object stays active, unlike in HideBigButtons().
  pauseButtonChild = Ref<Button>(pauseButton ? pauseButton->getInChildren<Button>() : nullptr);
  if (Button* b = pauseButtonChild.get()) b->setInteractable(false);
}

void HUDController::EnablePauseButton() {
  pauseButtonChild = Ref<Button>(pauseButton ? pauseButton->getInChildren<Button>() : nullptr);
  if (Button* b = pauseButtonChild.get()) b->setInteractable(true);
}

void HUDController::ShowRatePromoText() { show(RatePromoText, true); }
void HUDController::HideRatePromoText() { show(RatePromoText, false); }

std::string HUDController::storeAddress() const { return storePage; }

void HUDController::OnRateButtonClick() {
  show(RatePromoText, false);
  engine().browser().open(storeAddress());
}

void HUDController::ShowADBlock() { show(ADBlock, true); }
void HUDController::HideADBlock() { show(ADBlock, false); }

void HUDController::Shoot() {
  // Needs both a live spawn point and a filled template; without either nothing is spawned.
  if (GameObject* at = bulletPosition.get(); at && bullet)
    engine().spawn(bullet, at->transform().position3(), at->transform().rotation());
}

// ---- Sound ----

void HUDController::PlayButtonSound() {
  if (!enableSound) return;
  if (SoundEmitter* s = gameObject().get<SoundEmitter>()) s->play();
}

namespace {
/// Both switches: the click (heard only when switching off, since it plays before the flip), then
/// off with the button dead and its cover shown, or on again.
void flip(HUDController& hud, bool& on, const Ref<Button>& button, const Ref<GameObject>& cover) {
  hud.PlayButtonSound();
  // The switch is passed by reference, so this one body changes whichever setting the caller
  // names.
  flipSwitch(on, button, cover);
}
}  // namespace

void HUDController::setSoundEnable() { flip(*this, enableSound, soundButton, soundButtonAlpha); }

// The click still depends on enableSound, not on the music: with sound off, switching the music
// either way is silent.
void HUDController::setMusicEnable() { flip(*this, enableMusic, musicButton, musicButtonAlpha); }

}  // namespace ka
