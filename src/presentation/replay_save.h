#pragma once
// Keeping a replay: the kept frames written as a moving picture into the player's pictures
// folder a step a frame, the SAVE control put away while that goes (and once it is done), and a
// line on screen that says how it goes, where it went, or why it could not be written.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/object.h"
#include "platform/engine/replay.h"
#include "presentation/replay_clip.h"

namespace ka {

class World;

/// Removes the unfinished replays a killed run left in `folder` (`knockabout-replay-*.gif.part`,
/// regular files untouched for a minute: a copy of the game saving one now writes to it every
/// frame). Anything else in the folder is left alone.
void removeUnfinishedReplays(const std::filesystem::path& folder);

class ReplaySave {
 public:
  /// How long the last word on a save (where it went, or why not) stays up.
  static constexpr double kNoteSeconds = 6;

  /// The SAVE control and the label that says how a save goes.
  Ref<GameObject> control, note;

  /// Starts writing `kept`, at the replay's pace `speedAt`, to the pictures folder of `world`. A
  /// folder or file that cannot be written is one line on the note and on standard error, and
  /// nothing else changes. Nothing happens while a save goes or without a pictures folder.
  void start(World& world, const DrawnFrames& kept, const std::function<double(double)>& speedAt);
  /// One frame's share: up to `shots` pictures written, the note brought up to date (or put away
  /// once its time is up). The last picture written, the note says where and the log has a line.
  void step(World& world, int shots);
  bool saving() const { return clip_ != nullptr; }
  /// The file the last finished save wrote, or empty.
  const std::string& savedTo() const { return savedTo_; }

 private:
  void failed(World& world, const std::string& error);
  /// Shows `text` on the note; a last word goes after kNoteSeconds.
  void say(World& world, const std::string& text, bool last);

  std::unique_ptr<ReplayClip> clip_;
  std::string savingTo_, savedTo_;
  double noteUntil_ = -1;
};

}  // namespace ka
