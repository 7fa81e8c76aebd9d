#pragma once
// The achievements page: the saved counters, the earned count and the 21 achievements.

#include "platform/engine/object.h"

namespace ka::content {

/// Upright, how far under the screen's top the page's way back and its title stand (reference
/// units): the band above is where an achievement's card comes in.
inline constexpr float kAchievementsBackDrop = 176;

/// Builds the page under `canvas` and returns its root, a stretched element named
/// "achievements-page".
GameObject& buildAchievementsPage(World& e, GameObject& canvas);

}  // namespace ka::content
