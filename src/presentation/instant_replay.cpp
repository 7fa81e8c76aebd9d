#include "presentation/instant_replay.h"

#include <cmath>

#include "core/game_state.h"
#include "core/match_entry.h"
#include "platform/engine/sound.h"

namespace ka {

namespace {

// The match under way's kept frames and scoring hits.
DrawnFrames gKept{InstantReplay::kSeconds};
std::vector<double> gHits;

}  // namespace

InstantReplay::InstantReplay() : kept_(gKept), hits_(gHits) {}

void InstantReplay::onStart() {
  // As the match stats count: a new match keeps afresh; the next round's scene carries on.
  if (matchEntry() == MatchEntry::NewMatch) {
    kept_.clear();
    hits_.clear();
  }
}

void InstantReplay::onFrame() {
  // A save goes on whether the replay still runs (advance() below) or not.
  keeper.step(engine(), ReplayClip::kFramesPerStep);
  if (playing_ || over_) return;
  // The result is due: what is kept ends with the deciding moment, not the winner's close-up.
  if (state::resultDue()) {
    over_ = true;
    return;
  }
  kept_.capture(engine());
}

void InstantReplay::noteHit() {
  if (playing_ || over_) return;
  hits_.push_back(clock().realTime());
  // Only the hits of what is kept can be the deciding one.
  const auto& frames = kept_.frames();
  if (!frames.empty())
    while (hits_.size() > 1 && hits_.front() < frames.front().realTime) hits_.erase(hits_.begin());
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

double InstantReplay::speedAt(double realTime) const {
  const double hit = decidingHit();
  return hit >= 0 && std::abs(realTime - hit) < kSlowAround ? kSlowSpeed : 1.0;
}

bool InstantReplay::advance(double realDt) {
  keeper.step(engine(), ReplayClip::kFramesPerStep);
  if (!playing_) return false;
  const double before = at_;
  at_ += realDt * speedAt(at_);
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

void InstantReplay::onDestroy() { keeper.step(engine(), 1 << 20); }

void InstantReplay::save() {
  keeper.start(engine(), kept_, [this](double t) { return speedAt(t); });
}

void InstantReplay::finish() {
  playing_ = false;
  if (GameObject* ui = replayInterface.get()) ui->setActive(false);
  if (GameObject* ui = matchInterface.get()) ui->setActive(interfaceWasShown_);
}

}  // namespace ka
