#pragma once
// The achievements page: the saved counters, the earned count and the 21 achievements.

#include "platform/object.h"

namespace ka::content {

/// Builds the page under `canvas` and returns its root, a stretched element named
/// "achievements-page".
GameObject& buildAchievementsPage(World& e, GameObject& canvas);

}  // namespace ka::content
