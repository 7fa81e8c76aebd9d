#include "menus/achievements_page.h"

#include "art/ui_kit.h"
#include "platform/world.h"

namespace ka::content {

GameObject& buildAchievementsPage(World& e, GameObject& canvas) {
  return group(e, &canvas, "achievements-page");
}

}  // namespace ka::content
