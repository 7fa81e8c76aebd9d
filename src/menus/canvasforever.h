#pragma once
// The interface root that survives scene loads, so notifications can outlive the scene they
// appeared in. Only the first copy stays.

#include "platform/engine.h"

namespace ka {

class canvasforever : public Behaviour {
 public:
  void onCreate() override {
    engine().keepAcrossLoads(gameObject());
    if (engine().count<canvasforever>() > 1) engine().destroy(gameObject());
  }
};

}  // namespace ka
