#include "book/book.h"

#include "achievements/ads.h"
#include "art/sounds.h"
#include "book/notifications.h"
#include "book/save_note.h"
#include "platform/engine/sound.h"
#include "platform/engine/world.h"

namespace ka::content {

namespace {
/// Under the effects: a swing and the hit it lands stand out over the music.
constexpr float kMatchMusicVolume = 0.56f;
}  // namespace

GameObject& addAchievementBook(World& e) {
  GameObject& o = e.create("AchievementBook");
  // Music fades out over a moment when the match is left, rather than stopping dead.
  o.add<SoundEmitter>().setStopFade(0.3).setVolume(kMatchMusicVolume);
  ads& book = o.add<ads>();
  for (int id = 0; id < ads::kAchievements; ++id) book.notifications[size_t(id)] = notificationTemplate(id);
  for (int i = 0; i < sounds::kMatchTracks; ++i) book.audioList.push_back(sounds::matchTrack(i));
  addSaveNote(e);  // of the scene, not kept with the book: each scene brings its own
  return o;
}

}  // namespace ka::content
