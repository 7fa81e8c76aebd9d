#pragma once
// A switch as the kit shows it: while it is on its button is live; while it is off the button is
// dead and a cover over it, a control of its own, switches it back on.

#include "platform/engine/object.h"
#include "platform/ui/button.h"

namespace ka {

/// Shows `on` on a switch's button and cover.
void showSwitch(bool on, const Ref<Button>& button, const Ref<GameObject>& cover);
/// Flips the switch `on` and shows the new state.
void flipSwitch(bool& on, const Ref<Button>& button, const Ref<GameObject>& cover);

}  // namespace ka
