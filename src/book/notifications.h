#pragma once
// The achievement notifications: a gold card per achievement.

#include "platform/template.h"

namespace ka::content {

/// The notification template of an achievement id, 0 to 20.
Template notificationTemplate(int id);
/// The achievement's name as players see it.
const char* achievementTitle(int id);

}  // namespace ka::content
