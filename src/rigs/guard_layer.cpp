/*
 * Sets the layer afresh from the side's kick state on every call.
 */
#include "rigs/guard_layer.h"

#include "core/game_state.h"
#include "platform/object.h"

namespace ka::content {

void GuardLayer::follow() { gameObject().setLayer(state::itIsKick(side) ? punching : guarding); }

}  // namespace ka::content
