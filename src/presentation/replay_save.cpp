#include "presentation/replay_save.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "platform/engine/world.h"
#include "platform/files/log.h"
#include "platform/files/quoted.h"
#include "platform/files/user_folders.h"
#include "platform/ui/ui.h"

namespace ka {
namespace {

constexpr const char* kClipPrefix = "knockabout-replay-";

/// A name of its own in `folder`: the moment of the save, and a number after it if need be.
std::filesystem::path clipName(const std::filesystem::path& folder) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &local);
  const std::string base = std::string(kClipPrefix) + stamp;
  std::filesystem::path path = folder / (base + ".gif");
  std::error_code ec;
  for (int n = 2; std::filesystem::exists(path, ec) && n < 1000; ++n)
    path = folder / (base + "-" + std::to_string(n) + ".gif");
  return path;
}

// Rounding down keeps 100% from showing early: 119 of 120 shots reads 99%.
std::string savingText(double progress) {
  return "SAVING THE REPLAY... " + std::to_string(int(std::floor(progress * 100))) + "%";
}

}  // namespace

void removeUnfinishedReplays(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (folder.empty()) return;
  const auto stale = fs::file_time_type::clock::now() - std::chrono::minutes(1);
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!name.starts_with(kClipPrefix) || !name.ends_with(".gif.part")) continue;
    std::error_code fileEc;
    if (!it->is_regular_file(fileEc) || it->is_symlink(fileEc)) continue;
    const auto written = fs::last_write_time(it->path(), fileEc);
    if (!fileEc && written < stale) fs::remove(it->path(), fileEc);
  }
}

void ReplaySave::start(World& world, const DrawnFrames& kept, const std::function<double(double)>& speedAt) {
  PictureFiles* pictures = world.pictures();
  if (clip_ || !pictures || kept.frames().empty()) return;
  const std::filesystem::path folder = pictures->folder();
  std::error_code ec;
  if (folder.empty()) return failed(world, "there is no pictures folder (HOME is not set)");
  // The error code is tested, not the result, because create_directories also returns false when
  // the folder already exists.
  if (std::filesystem::create_directories(folder, ec); ec)
    return failed(world, "cannot make the folder " + folder.string() + ": " + ec.message());
  int width = 0, height = 0;
  ReplayClip::sizeFor(world.screenWidth(), world.screenHeight(), &width, &height);
  const std::filesystem::path path = clipName(folder);
  std::string error;
  auto file = pictures->startGif(path.string(), width, height, &error);
  if (!file) return failed(world, error);
  // The clip takes the frames by value and the shots are worked out now, so clearing or adding to
  // the kept frames later does not alter a save under way.
  clip_ = std::make_unique<ReplayClip>(kept, ReplayClip::shotsOf(kept, speedAt), std::move(file), width, height);
  savingTo_ = path.string();
  if (GameObject* c = control.get()) c->setActive(false);
  say(world, savingText(0), false);
}

void ReplaySave::step(World& world, int shots) {
  if (noteUntil_ >= 0 && world.clock().realTime() >= noteUntil_) {
    noteUntil_ = -1;
    if (GameObject* n = note.get()) n->setActive(false);
  }
  if (!clip_) return;
  std::string error;
  const bool ok = clip_->step(shots, &error);
  if (ok && !clip_->done()) return say(world, savingText(clip_->progress()), false);
  clip_.reset();
  if (!ok) {
    if (GameObject* c = control.get()) c->setActive(true);  // another try may find room
    return failed(world, error);
  }
  savedTo_ = savingTo_;
  world.log().line("Replay saved to " + plainOrQuoted(savedTo_));
  say(world, "SAVED TO " + homeShortened(savedTo_), true);
}

void ReplaySave::failed(World& world, const std::string& error) {
  Log::diag("cannot save the replay: " + plainOrQuoted(error));
  say(world, "NOT SAVED: " + homeShortened(error), true);
}

void ReplaySave::say(World& world, const std::string& text, bool last) {
  // A last word said at 100 s goes at 106 s. A progress line clears the deadline, so one left by
  // an earlier failure cannot hide the note in mid-save.
  noteUntil_ = last ? world.clock().realTime() + kNoteSeconds : -1;
  GameObject* n = note.get();
  if (!n) return;
  if (Label* l = n->get<Label>()) l->setText(text);
  n->setActive(true);
}

}  // namespace ka
