#include "rigs/guard_layer.h"

#include "core/game_state.h"
#include "platform/engine/clock.h"
#include "platform/engine/object.h"
#include "platform/engine/shape.h"

namespace ka::content {

void GuardLayer::onStart() {
  lastPunch_ = clock().time();
  follow();
}

void GuardLayer::follow() {
  const bool punch = state::itIsKick(side);
  const double now = clock().time();
  if (wasPunching_ && !punch) punchEnded_ = now;
  if (punch) lastPunch_ = now;
  wasPunching_ = punch;
  // Until the guard is back, the glove stays on the punch layer, which the other's punches pass;
  // an exhausted fighter has no guard at all, and a guard held too long without a punch has gone.
  const bool stale = now - lastPunch_ > held;
  const bool open = punch || now - punchEnded_ < recovery || !state::canPunch(side) || stale;
  // A guard that has gone shows it: the arm and glove turn dull until the next punch.
  if (stale != stale_) {
    stale_ = stale;
    if (Shape* arm = gameObject().get<Shape>()) arm->setTint(stale ? kStaleTint : Color(1, 1, 1, 1));
  }
  gameObject().setLayer(open ? punching : guarding);
  if (GameObject* f = forearm.get()) f->setLayer(open ? passing : blocking);
}

}  // namespace ka::content
