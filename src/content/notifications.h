#pragma once
// The achievement notifications and the objects that carry the book and the interface root.

#include "platform/engine.h"

namespace ka::content {

/// The notification template of an achievement id, 0 to 20.
Template notificationTemplate(int id);
/// The achievement's name as players see it.
const char* achievementTitle(int id);

/// The achievement book's object, with its notification templates and music emitter. Every scene
/// brings one; only the first of the run stays.
GameObject& addAchievementBook(Engine& e);
/// The interface root tagged "canvas" that notifications hang on; only the first of the run stays.
GameObject& addForeverCanvas(Engine& e);

}  // namespace ka::content
