#pragma once
// The interface root that survives scene loads, so notifications can outlive the scene they
// appeared in. Only the first copy stays.

#include "platform/engine/behaviour.h"

namespace ka {

class canvasforever : public Behaviour {
 public:
  void onCreate() override;
};

}  // namespace ka
