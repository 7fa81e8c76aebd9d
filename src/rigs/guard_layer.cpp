#include "rigs/guard_layer.h"

#include "core/game_state.h"
#include "platform/engine/clock.h"
#include "platform/engine/object.h"

namespace ka::content {

void GuardLayer::follow() {
  const bool punch = state::itIsKick(side);
  if (wasPunching_ && !punch) punchEnded_ = clock().time();
  wasPunching_ = punch;
  // Until the guard is back, the glove stays on the punch layer, which the other's punches pass;
  // an exhausted fighter has no guard at all.
  const bool open = punch || clock().time() - punchEnded_ < recovery || !state::canPunch(side);
  gameObject().setLayer(open ? punching : guarding);
  if (GameObject* f = forearm.get()) f->setLayer(open ? passing : blocking);
}

}  // namespace ka::content
