#pragma once
// The achievement notifications: a gold card per achievement.

#include "platform/draw/draw.h"
#include "platform/engine/template.h"

namespace ka::content {

/// While a live object carries this tag, notification cards try the top of the screen before the
/// bottom (they always rest clear of the screen's controls and labels).
inline constexpr const char* kCardsAtTopTag = "CardsAtTop";

/// The notification template of an achievement id, 0 to 20.
Template notificationTemplate(int id);
/// The achievement's name as players see it.
const char* achievementTitle(int id);
/// What earns it, in a few words ("Finish five matches").
const char* achievementGoal(int id);
/// The achievement's icon disc, as its notification shows it, filling `r` (pixels); `scale` is
/// pixels per reference unit.
void drawAchievementIcon(Painter& p, Rect r, float scale, Color tint, int id);

}  // namespace ka::content
