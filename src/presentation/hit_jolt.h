#pragma once
// What sells a hit beyond the burst at the fist: the picture jolts, the hit head flashes white, and
// a point label pops when its number changes. None of it touches the match: no physics, no rule,
// no random draw.

#include <string>

#include "platform/behaviour.h"
#include "platform/object.h"

namespace ka {

/// On a hit burst: at its start, jolts the match picture and flashes the head nearest to it.
class HitJolt : public Behaviour {
 public:
  /// The flash: how long it takes to fade, and a little more than the head's own radius.
  static constexpr float kFlashSeconds = 0.16f;
  static constexpr float kFlashRadius = 2.5f;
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
