#pragma once
// Instant replay: the last six seconds of a match kept as they were drawn, and shown again from a
// winner screen, slowed to 0.4 around the deciding hit (the last hit that scored). While it runs
// the match stands still: no physics step, no behaviour, no sound but the replayed hits, nothing
// saved; afterwards the winner screen is as it was. What is kept spans the scene loads within a
// match (real mode's rounds), so the replay is the last six seconds however short the last round.
// SAVE keeps it as a moving picture (ReplaySave).

#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/object.h"
#include "platform/engine/replay.h"
#include "platform/engine/world.h"
#include "presentation/replay_save.h"

namespace ka {

class InstantReplay : public Behaviour, public FrameStandIn {
 public:
  static constexpr double kSeconds = 6;
  /// The speed around the deciding hit, and how far either side of it that lasts.
  static constexpr double kSlowSpeed = 0.4;
  static constexpr double kSlowAround = 0.6;

  /// What is hidden while the replay shows (the match's interface), and what shows instead.
  Ref<GameObject> matchInterface, replayInterface;
  /// SAVE: its control and its note are the screen's to set.
  ReplaySave keeper;

  InstantReplay();
  void onStart() override;
  void onFrame() override;
  /// A save under way when the scene goes is finished first: the player asked for it.
  void onDestroy() override;
  /// A hit that scored, now.
  void noteHit();
  /// From a winner screen: the replay from the start of what is kept. Nothing kept, nothing shown.
  void play();
  /// Back to the winner screen at once.
  void skip();
  bool playing() const { return playing_; }
  /// SAVE: what is kept, at the replay's pace, to the pictures folder (see ReplaySave).
  void save();
  bool saving() const { return keeper.saving(); }
  const std::string& savedTo() const { return keeper.savedTo(); }
  /// The replay's speed at this kept real time.
  double speedAt(double realTime) const;
  const DrawnFrames& kept() const { return kept_; }
  /// Where the replay slows down: the last kept hit, or none (< 0).
  double decidingHit() const;

  // FrameStandIn
  bool advance(double realDt) override;
  const DrawnFrame* picture() const override;

 private:
  void finish();
  // What is kept belongs to the match, not the scene: real mode's rounds and a turned-over
  // fighter's position reset load the scene again within one match.
  DrawnFrames& kept_;
  std::vector<double>& hits_;
  bool over_ = false;  // a result is due or shown: nothing more is kept
  bool playing_ = false;
  bool interfaceWasShown_ = false;
  double at_ = 0;     // the replay's clock: the real time of the kept frame it shows
  size_t shown_ = 0;  // the kept frame shown
};

}  // namespace ka
