#pragma once
// How each side fought in a match: punches thrown, hits that scored, the longest run of hits
// without a reply, time spent down (the body turned past 60 degrees either way, however many
// times it has gone round), and in real mode the same
// for each round. Counted by watching the flags and scores the match already keeps; it changes
// nothing. The count outlives the scene loads within a match (real mode's rounds, a turned-over
// fighter's position reset) and starts again with the next match.

#include <array>
#include <string>
#include <vector>

#include "core/fighter_tags.h"
#include "core/side.h"
#include "platform/engine/behaviour.h"

namespace ka {

class MatchStats : public Behaviour {
 public:
  struct Sided {
    int punches = 0, hits = 0, longestRun = 0;
    double secondsDown = 0;
    /// Hits that scored out of punches thrown, 0 to 1 (0 with no punch).
    double accuracy() const { return punches > 0 ? double(hits) / punches : 0; }
  };
  struct Count {
    std::array<Sided, 2> side;  ///< red, blue
    const Sided& of(Side s) const { return side[s == Side::Red ? 0 : 1]; }
    Sided& of(Side s) { return side[s == Side::Red ? 0 : 1]; }
  };
  /// A body turned further than this, either way, is down.
  static constexpr float kDownDegrees = 60;
  /// Whether a body at this rotation (degrees, as the physics keeps it: not wrapped) is down.
  static bool down(float rotation);

  /// The match so far (or just ended), and its rounds in real mode (one entry in timed modes).
  static const Count& match();
  static const std::vector<Count>& rounds();

  void onStart() override;
  void onFrame() override;

 private:
  void countHits(Side side, size_t round, int hits);
  /// Each side's count of punches thrown at the end of the last frame.
  std::array<int, 2> thrown_{};
  std::array<int, 2> scored_{};  // points (timed) or lives left to the other side (real) last frame
  bool stopped_ = false;
  int round_ = -1;
  FighterLookup bodies_{bodyTag};
};

}  // namespace ka
