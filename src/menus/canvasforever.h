#pragma once
// The behaviour on the forever canvas (forever_canvas.h makes the object): it keeps its object
// across scene loads, and a copy that a later scene brings destroys itself, so the first of the
// run is the only one.

#include "platform/engine/behaviour.h"

namespace ka {

class canvasforever : public Behaviour {
 public:
  void onCreate() override;
};

}  // namespace ka
