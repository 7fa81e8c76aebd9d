#include "presentation/instant_replay.h"

#include <cmath>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "core/game_state.h"
#include "core/match_entry.h"
#include "platform/log.h"
#include "platform/sound.h"
#include "platform/ui.h"
#include "platform/user_folders.h"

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
  saveStep(ReplayClip::kFramesPerStep);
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
  saveStep(ReplayClip::kFramesPerStep);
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

void InstantReplay::onDestroy() { saveStep(1 << 20); }

namespace {

/// A name of its own in `folder`: the moment of the save, and a number after it if need be.
std::filesystem::path clipName(const std::filesystem::path& folder) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &local);
  const std::string base = std::string("knockabout-replay-") + stamp;
  std::filesystem::path path = folder / (base + ".gif");
  std::error_code ec;
  for (int n = 2; std::filesystem::exists(path, ec) && n < 1000; ++n)
    path = folder / (base + "-" + std::to_string(n) + ".gif");
  return path;
}

}  // namespace

std::string InstantReplay::savingText(double progress) {
  return "SAVING THE REPLAY... " + std::to_string(int(std::floor(progress * 100))) + "%";
}

void InstantReplay::save() {
  PictureFiles* pictures = engine().pictures();
  if (clip_ || !pictures || kept_.frames().empty()) return;
  const auto env = [](const char* name) { return std::getenv(name); };
  std::string error;
  const std::filesystem::path folder = pictures->folder();
  std::error_code ec;
  if (folder.empty()) {
    error = "there is no pictures folder (HOME is not set)";
  } else if (std::filesystem::create_directories(folder, ec); ec) {
    error = "cannot make the folder " + folder.string() + ": " + ec.message();
  } else {
    int width = 0, height = 0;
    ReplayClip::sizeFor(engine().screenWidth(), engine().screenHeight(), &width, &height);
    const std::filesystem::path path = clipName(folder);
    if (auto file = pictures->startGif(path.string(), width, height, &error)) {
      clip_ = std::make_unique<ReplayClip>(kept_, ReplayClip::shotsOf(kept_, [this](double t) { return speedAt(t); }),
                                           std::move(file), width, height);
      savingTo_ = path.string();
      if (GameObject* c = saveControl.get()) c->setActive(false);
      sayOfSave(savingText(0), false);
      return;
    }
  }
  Log::diag("cannot save the replay: " + error);
  sayOfSave("NOT SAVED: " + homeShortened(error, env), true);
}

void InstantReplay::saveStep(int shots) {
  if (noteUntil_ >= 0 && clock().realTime() >= noteUntil_) {
    noteUntil_ = -1;
    if (GameObject* note = saveNote.get()) note->setActive(false);
  }
  if (!clip_) return;
  std::string error;
  const bool ok = clip_->step(shots, &error);
  if (ok && !clip_->done()) {
    sayOfSave(savingText(clip_->progress()), false);
    return;
  }
  clip_.reset();
  const auto env = [](const char* name) { return std::getenv(name); };
  if (ok) {
    savedTo_ = savingTo_;
    engine().log().line("Replay saved to " + savedTo_);
    sayOfSave("SAVED TO " + homeShortened(savedTo_, env), true);
  } else {
    Log::diag("cannot save the replay: " + error);
    sayOfSave("NOT SAVED: " + homeShortened(error, env), true);
    if (GameObject* c = saveControl.get()) c->setActive(true);  // another try may find room
  }
}

void InstantReplay::sayOfSave(const std::string& text, bool last) {
  noteUntil_ = last ? clock().realTime() + kNoteSeconds : -1;
  GameObject* note = saveNote.get();
  if (!note) return;
  if (Label* l = note->get<Label>()) l->setText(text);
  note->setActive(true);
}

void InstantReplay::finish() {
  playing_ = false;
  if (GameObject* ui = replayInterface.get()) ui->setActive(false);
  if (GameObject* ui = matchInterface.get()) ui->setActive(interfaceWasShown_);
}

}  // namespace ka
