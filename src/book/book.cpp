#include "book/book.h"

#include "achievements/ads.h"
#include "art/sounds.h"
#include "book/notifications.h"
#include "book/save_note.h"
#include "platform/world.h"
#include "platform/sound.h"

namespace ka::content {

GameObject& addAchievementBook(World& e) {
  GameObject& o = e.create("AchievementBook");
  o.add<SoundEmitter>().setVolume(0.55f);
  ads& book = o.add<ads>();
  for (int id = 0; id < ads::kAchievements; ++id) book.notifications[size_t(id)] = notificationTemplate(id);
  book.audioList = {sounds::matchTrack(0), sounds::matchTrack(1)};
  addSaveNote(e);  // of the scene, not kept with the book: each scene brings its own
  return o;
}

}  // namespace ka::content
