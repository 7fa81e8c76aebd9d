#include "match/timer_mode.h"

#include "platform/engine/world.h"
#include "platform/files/whole_number.h"
#include "platform/ui/ui.h"

namespace ka {

namespace {
void show(Label* l, const std::string& s) {
  if (l) l->setText(s);
}
const char* byPoints(const char* blue, const char* red, const char* level) {
  if (BlueKickScore::score > RedKickScore::score) return blue;
  if (RedKickScore::score > BlueKickScore::score) return red;
  return level;
}
}  // namespace

void TimerMode::onStart() {
  if (state::HUDController::reloaded) {
    BlueKickScore::score = saveBlueScore;
    RedKickScore::score = saveRedScore;
  }
  showTimeModeWinner = false;
  text = gameObject().get<Label>();
  timer = saveTime;
  // Cleared only after the points are restored; left set, the first frame would reload the scene
  // again.
  state::HUDController::reloaded = false;
}

void TimerMode::onFrame() {
  timer -= float(clock().deltaTime());
  show(text, wholeNumber(timer));
  if (timer < 0) {
    timer = 0;
    showTimeModeWinner = true;
  }
  if (state::HUDController::reloaded) {
    // A position reset: the next scene goes on from here, in the same arena.
    saveLevelId = state::HUDController::levelId;
    // Clamped above, so never negative: with 12.4 seconds left, the next clock starts at 12.4.
    saveTime = timer;
    saveBlueScore = BlueKickScore::score;
    saveRedScore = RedKickScore::score;
    engine().loadScene(engine().sceneName());
  }
}

void BlueKickScore::AddPoints(int pointToAdd) {
  score += pointToAdd;
  state::HeadController::headKick = true;
}

void RedKickScore::AddPoints(int pointToAdd) {
  score += pointToAdd;
  state::RHeadController::headKick = true;
}

void PointsLabel::onFrame() {
  // The reference reaches the side's own score, so this corrects the points themselves, not just
  // the label.
  if (score_ < 0) score_ = 0;
  show(text, std::to_string(score_));
}

void WinnerText::onFrame() {
  if (TimerMode::showTimeModeWinner) WhoIsWinner();
}

void WinnerText::WhoIsWinner() { show(text, byPoints("BLUE WINS!", "RED WINS!", "Nicya Yepta :)")); }

void FatalityScreenText::onFrame() { show(text, byPoints("Fatality by BLUE", "Fatality by RED", "Nicya Yepta :)")); }

}  // namespace ka
