#include "match/real_mode.h"

#include "core/coroutine_util.h"
#include "match/hud_controller.h"
#include "platform/engine/world.h"
#include "platform/ui/ui.h"
#include "presentation/sound_effects.h"

namespace ka {

namespace {
void hide(const Ref<GameObject>& o) {
  if (GameObject* g = o.get()) g->setActive(false);
}
void icons(int lives, const Ref<GameObject>& one, const Ref<GameObject>& two, const Ref<GameObject>& three) {
  if (lives <= 2) hide(three);
  if (lives <= 1) hide(two);
  if (lives <= 0) hide(one);
}
}  // namespace

// ---- Lives ----

void RealMode::onStart() {
  addedScore = false;
  if (HUDController::reloaded) {
    leftLifes = saveLeftLifes;
    rightLifes = saveRightLifes;
    HUDController::reloaded = false;
  } else {
    leftLifes = 3;
    rightLifes = 3;
  }
  CheckLeft();
  CheckRight();
}

void RealMode::CheckLeft() { icons(leftLifes, leftLifeOne, leftLifeTwo, leftLifeThree); }
void RealMode::CheckRight() { icons(rightLifes, rightLifeOne, rightLifeTwo, rightLifeThree); }

// A fighter with no lives left has lost the round: hits in the break before the next one (two
// in one physics step, or one after the last) take nothing more.
void RealMode::PunchLeft() {
  if (leftLifes <= 0) return;
  --leftLifes;
  state::HeadController::headKick = true;
  CheckLeft();
}

void RealMode::PunchRight() {
  if (rightLifes <= 0) return;
  --rightLifes;
  state::RHeadController::headKick = true;
  CheckRight();
}

void RealMode::onFrame() {
  if (leftLifes <= 0 && !addedScore) {
    RealModeTextBlue::AddScore();
    addedScore = true;
  } else if (rightLifes <= 0 && !addedScore) {
    RealModeTextRed::AddScore();
    addedScore = true;
  }
  // A fighter turned over: put both back where they started, as the referee's count does. Left
  // for the next scene start, the request would end that round at once on stale saved lives.
  if (HUDController::reloaded && !addedScore) ResetPositions(engine());
}

void RealMode::ResetPositions(World& e) {
  HUDController::reloaded = true;
  RoundText::roundReloaded = true;
  RoundText2::roundReloaded = true;
  levelId = HUDController::levelId;
  saveLeftLifes = leftLifes;
  saveRightLifes = rightLifes;
  e.loadScene(e.sceneName());
}

// ---- Round wins ----

void RoundWins::addScore(int& score, bool& showWinner, bool& enableCoroutine, bool& itIsKick) {
  state::ads::resetRealModeScores = false;
  score += 1;
  if (score >= 2) {
    showWinner = true;
  } else {
    enableCoroutine = true;
    // The winner's punch in flight no longer scores.
    itIsKick = false;
  }
}

void RealModeTextBlue::AddScore() { addScore(score, showRealModeWinner, enableCoroutine, state::BlueButton::itIsKick); }
void RealModeTextRed::AddScore() { addScore(score, showRealModeWinner, enableCoroutine, state::RedButton::itIsKick); }

void RoundWins::onStart() {
  showRealModeWinner_ = false;
  text = gameObject().get<Label>();
  if (state::ads::resetRealModeScores) {
    score_ = 0;
    if (text) text->setText("0");
  }
}

void RoundWins::onFrame() {
  if (enableCoroutine_) {
    startRoutine(LoadNewRaund());
    enableCoroutine_ = false;
  }
  if (text) text->setText(std::to_string(score_));
}

void RoundWins::playSound() {
  audioPublic = Ref<Audio>(engine().find<Audio>());
  if (Audio* a = audioPublic.get()) a->PlayWhisstle();
}

Routine RoundWins::LoadNewRaund() {
  if (HUDController::enableSound) playSound();
  RealMode::levelId = HUDController::levelId;
  RoundText::roundCounter += 1;
  hud = Ref<HUDController>(engine().find<HUDController>());
  if (HUDController* h = hud.get()) {
    h->HideBigButtons();
    if (GameObject* referee = h->Referee.get()) referee->setActive(false);
  }
  co_await startRoutine(CoroutineUtil::WaitForRealSeconds(2));
  // A fighter that turned over after the round was decided asked to resume this round; the next
  // round starts fresh, or it would take the saved lives and end at once.
  HUDController::reloaded = false;
  engine().loadScene(engine().sceneName());
}

// ---- Round labels ----

void RoundLabel::onStart() {
  text = gameObject().get<Label>();
  if (!text) return;
  if (reloaded_) {
    text->setText("  ");
    reloaded_ = false;
  } else {
    text->setText("ROUND " + std::to_string(RoundText::roundCounter));
  }
}

}  // namespace ka
