#include "platform/web/haptics.h"

namespace ka {

void RecordingHaptics::pulse(int milliseconds, float strength) {
  ++count_;
  if (recent_.size() == kKept) recent_.erase(recent_.begin());
  recent_.push_back({milliseconds, strength});
}

}  // namespace ka
