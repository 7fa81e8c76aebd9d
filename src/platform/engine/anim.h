#pragma once
// Animation flags: named booleans on an object, read by the content's animations.

#include <functional>
#include <map>
#include <string>

#include "platform/engine/object.h"

namespace ka {

class Animator : public Component {
 public:
  /// The animation itself: called each frame after the behaviours, with the frame's game time
  /// (or real time for an animator that ignores the time scale), to move the object by its flags.
  using Step = std::function<void(Animator&, float dt)>;
  Animator() = default;
  explicit Animator(Step step, bool realTime = false) : step_(std::move(step)), realTime_(realTime) {}

  bool getBool(std::string_view name) const {
    auto it = flags_.find(name);
    return it != flags_.end() && it->second;
  }
  void setBool(std::string_view name, bool value) {
    auto it = flags_.find(name);
    if (it == flags_.end())
      flags_.emplace(std::string(name), value);
    else
      it->second = value;
  }
  /// Seconds the animator has run, for time-based looks.
  float time() const { return time_; }
  bool usesRealTime() const { return realTime_; }
  void advance(float dt) {
    time_ += dt;
    if (step_) step_(*this, dt);
  }

 private:
  std::map<std::string, bool, std::less<>> flags_;
  Step step_;
  bool realTime_ = false;
  float time_ = 0;
};

}  // namespace ka
