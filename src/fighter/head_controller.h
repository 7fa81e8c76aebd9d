#pragma once
// The fighters' heads: a hit head snaps back with a short push in its own frame.

#include "core/game_state.h"
#include "platform/engine/behaviour.h"

namespace ka {

class HeadJoint : public Behaviour {
 public:
  /// The recoil push, in the head's own frame.
  float jumpX = 0;
  float jumpY = 0;

  /// Pushes the head back at once.
  void HeadKick();

 protected:
  explicit HeadJoint(bool& flag) : flag_(flag) {}
  void onStart() override { flag_ = false; }
  void onFrame() override {
    if (!flag_) return;
    HeadKick();
    flag_ = false;
  }

 private:
  bool& flag_;
};

/// The red head.
class HeadController final : public HeadJoint, public state::HeadController {
 public:
  HeadController() : HeadJoint(headKick) {}
};

/// The blue head.
class RHeadController final : public HeadJoint, public state::RHeadController {
 public:
  RHeadController() : HeadJoint(headKick) {}
};

}  // namespace ka
