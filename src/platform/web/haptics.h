#pragma once
// A short vibration where the device has one: the phone itself in a browser, a game controller's
// rumble in a window. A run with nothing to vibrate keeps what it was asked instead, which is also
// what tests read.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ka {

class Haptics {
 public:
  virtual ~Haptics() = default;
  /// One pulse of `milliseconds` at `strength` (0 to 1); a device without one ignores it.
  virtual void pulse(int milliseconds, float strength) = 0;
};

/// Keeps the pulses asked for: their number, and the last few of them.
class RecordingHaptics : public Haptics {
 public:
  struct Pulse {
    int milliseconds;
    float strength;
  };
  void pulse(int milliseconds, float strength) override;
  uint64_t count() const { return count_; }
  /// The most recent pulses, oldest first (at most kKept).
  const std::vector<Pulse>& recent() const { return recent_; }
  static constexpr size_t kKept = 32;

 private:
  uint64_t count_ = 0;
  std::vector<Pulse> recent_;
};

}  // namespace ka
