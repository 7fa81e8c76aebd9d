#pragma once
// A fighter's fists and foot as the scene has them, by side: the points where each lands a hit.

#include "core/side.h"
#include "platform/engine/object.h"

namespace ka {

class World;

struct FighterLimbs {
  const Transform *fist = nullptr, *backFist = nullptr, *foot = nullptr;
};

/// Each is nullptr while that limb is not in the scene.
FighterLimbs limbsOf(const World& world, Side side);

}  // namespace ka
