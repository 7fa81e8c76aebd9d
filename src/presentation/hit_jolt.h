#pragma once
// What sells a hit beyond the burst at the fist: the picture jolts, the hit head flashes white, and
// a point label pops when its number changes. None of it touches the match: no physics, no rule,
// no random draw.

#include <string>

#include "platform/engine/behaviour.h"
#include "platform/engine/object.h"

namespace ka {

/// On a hit burst: at its start, stands the match still for a moment (a hit-stop), jolts the
/// picture, squashes and flushes the head nearest to it and pops a "+1" off it.
class HitJolt : public Behaviour {
 public:
  /// Game time stands this long at a scoring hit, in the whole frames of the run's rate that fit in
  /// it (three at 60 frames a second, one at 30, none where a frame is longer than that).
  static constexpr double kHitStopSeconds = 0.05;
  static int hitStopFrames(double frameSeconds) {
    return frameSeconds > 0 ? int(kHitStopSeconds / frameSeconds + 1e-6) : 0;
  }
  /// The head's squash and flush: how long they take to settle (real time), and how far it squashes.
  static constexpr float kFlushSeconds = 0.25f;
  static constexpr float kSquash = 0.22f;
  /// The "+1": how long it rises and fades, and how far it rises.
  static constexpr float kPopSeconds = 0.7f;
  static constexpr float kPopRise = 4.0f;
  /// ...but not into the top kPopBand of the view, where the scores are: its centre stays
  /// kPopHalfHeight under that band.
  static constexpr float kPopBand = 0.2f, kPopHalfHeight = 0.9f;
  /// The word over the burst: how long it stays, slapped on, settling and fading.
  static constexpr float kWordSeconds = 0.55f;
  void onStart() override;
};

/// On a label: grows it for a moment each time its text changes, then settles back.
class PopOnChange : public Behaviour {
 public:
  static constexpr float kGrowth = 0.45f;
  static constexpr double kSeconds = 0.28;
  void onStart() override;
  void onFrame() override;

 private:
  std::string shown_;
  double poppedAt_ = -1;
};

}  // namespace ka
