/*
 * Makes two parentless objects: one carries the achievements component with its notification
 * templates, sound emitter and two match tracks, the other is the tagged canvas stretched over the
 * whole screen.
 */
#include "achievements/ads.h"
#include "content/notifications.h"
#include "content/sounds.h"
#include "menus/canvasforever.h"
#include "platform/sound.h"

namespace ka::content {

GameObject& addAchievementBook(Engine& e) {
  GameObject& o = e.create("AchievementBook");
  o.add<SoundEmitter>().setVolume(0.55f);
  ads& book = o.add<ads>();
  // The achievement's id is the index, so the array needs a place for each id.
  for (int id = 0; id < ads::kAchievements; ++id) book.notifications[size_t(id)] = notificationTemplate(id);
  book.audioList = {sounds::matchTrack(0), sounds::matchTrack(1)};
  return o;
}

GameObject& addForeverCanvas(Engine& e) {
  GameObject& o = e.create("canvas");
  o.setTag("canvas");
  o.add<UiRect>(Vec2{0, 0}).setAnchors({0, 0}, {1, 1});
  // Above every scene's own interface, so a notification reads over anything.
  o.get<UiRect>()->setSortOrder(100);
  o.add<canvasforever>();
  return o;
}

}  // namespace ka::content
