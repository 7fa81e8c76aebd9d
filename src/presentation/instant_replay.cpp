#include "presentation/instant_replay.h"

#include <cmath>

#include "core/game_state.h"
#include "platform/sound.h"

namespace ka {

void InstantReplay::onFrame() {
  if (playing_ || over_) return;
  // The result is due: what is kept ends with the deciding moment, not the winner's close-up.
  if (state::TimerMode::showTimeModeWinner || state::RealModeTextBlue::showRealModeWinner ||
      state::RealModeTextRed::showRealModeWinner) {
    over_ = true;
    return;
  }
  kept_.capture(engine());
}

void InstantReplay::noteHit() {
  if (!playing_ && !over_) hits_.push_back(clock().realTime());
}

double InstantReplay::decidingHit() const {
  if (kept_.frames().empty()) return -1;
  const double first = kept_.frames().front().realTime, last = kept_.frames().back().realTime;
  for (auto it = hits_.rbegin(); it != hits_.rend(); ++it)
    if (*it <= last + 1e-9) return *it >= first ? *it : -1;
  return -1;
}

void InstantReplay::play() {
  if (playing_ || kept_.frames().empty()) return;
  playing_ = true;
  at_ = kept_.frames().front().realTime;
  shown_ = 0;
  if (GameObject* ui = matchInterface.get()) {
    interfaceWasShown_ = ui->activeSelf();
    ui->setActive(false);
  }
  if (GameObject* ui = replayInterface.get()) ui->setActive(true);
  engine().standIn(this);
}

void InstantReplay::skip() {
  if (!playing_) return;
  finish();
  engine().standIn(nullptr);
}

bool InstantReplay::advance(double realDt) {
  if (!playing_) return false;
  const double hit = decidingHit();
  const bool slow = hit >= 0 && std::abs(at_ - hit) < kSlowAround;
  const double before = at_;
  at_ += realDt * (slow ? kSlowSpeed : 1.0);
  // The hits heard again, each as its frame comes round.
  for (double h : hits_)
    if (h > before && h <= at_)
      if (SoundEmitter* s = gameObject().get<SoundEmitter>(); s && state::HUDController::enableSound) s->play();
  const auto& frames = kept_.frames();
  while (shown_ + 1 < frames.size() && frames[shown_ + 1].realTime <= at_) ++shown_;
  if (at_ > frames.back().realTime) {
    finish();
    return false;
  }
  return true;
}

const DrawnFrame* InstantReplay::picture() const {
  return playing_ && shown_ < kept_.frames().size() ? &kept_.frames()[shown_] : nullptr;
}

void InstantReplay::finish() {
  playing_ = false;
  if (GameObject* ui = replayInterface.get()) ui->setActive(false);
  if (GameObject* ui = matchInterface.get()) ui->setActive(interfaceWasShown_);
}

}  // namespace ka
