#pragma once
// Instant replay: the last six seconds of a match kept as they were drawn, and shown again from a
// winner screen, slowed to 0.4 around the deciding hit (the last hit that scored). While it runs
// the match stands still: no physics step, no behaviour, no sound but the replayed hits, nothing
// saved; afterwards the winner screen is as it was.

#include <vector>

#include "platform/behaviour.h"
#include "platform/object.h"
#include "platform/replay.h"
#include "platform/world.h"

namespace ka {

class InstantReplay : public Behaviour, public FrameStandIn {
 public:
  static constexpr double kSeconds = 6;
  /// The speed around the deciding hit, and how far either side of it that lasts.
  static constexpr double kSlowSpeed = 0.4;
  static constexpr double kSlowAround = 0.6;

  /// What is hidden while the replay shows (the match's interface), and what shows instead.
  Ref<GameObject> matchInterface, replayInterface;

  void onFrame() override;
  /// A hit that scored, now.
  void noteHit();
  /// From a winner screen: the replay from the start of what is kept. Nothing kept, nothing shown.
  void play();
  /// Back to the winner screen at once.
  void skip();
  bool playing() const { return playing_; }
  const DrawnFrames& kept() const { return kept_; }
  /// Where the replay slows down: the last kept hit, or none (< 0).
  double decidingHit() const;

  // FrameStandIn
  bool advance(double realDt) override;
  const DrawnFrame* picture() const override;

 private:
  void finish();
  DrawnFrames kept_{kSeconds};
  std::vector<double> hits_;
  bool over_ = false;  // a result is due or shown: nothing more is kept
  bool playing_ = false;
  bool interfaceWasShown_ = false;
  double at_ = 0;      // the replay's clock: the real time of the kept frame it shows
  size_t shown_ = 0;   // the kept frame shown
};

}  // namespace ka
