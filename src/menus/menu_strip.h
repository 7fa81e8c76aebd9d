#pragma once
// The menu's world: one tall strip the camera glides along, from a starry sky over the title down
// to the ring where the chosen fighters stand.

#include "platform/draw/math.h"
#include "platform/engine/object.h"

namespace ka::content {

/// The floor of the menu's ring, where the character previews stand.
inline constexpr float kMenuRingFloor = -3.5f;

void buildMenuStrip(World& e);

/// What the menu camera shows when it stands at height `centreY`, in world units.
Rect menuView(const World& e, float centreY);

}  // namespace ka::content
