#pragma once
// The menu's world: one tall strip the camera glides along, from a starry sky over the title down
// to the ring where the chosen fighters stand.

#include "platform/object.h"

namespace ka::content {

/// The floor of the menu's ring, where the character previews stand.
inline constexpr float kMenuRingFloor = -3.5f;

void buildMenuStrip(World& e);

}  // namespace ka::content
