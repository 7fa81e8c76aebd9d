// The instant replay's own screen: a REPLAY tag and a way to skip it, over the kept frames, with
// the match's interface put away while it runs.

#include "boxing/screen.h"

#include "art/sounds.h"
#include "platform/sound.h"
#include "platform/world.h"
#include "presentation/instant_replay.h"

namespace ka::content {

void buildReplay(World& e, GameObject& matchInterface) {
  GameObject& holder = e.create("InstantReplay");
  holder.add<SoundEmitter>(sounds::hit());
  InstantReplay& replay = holder.add<InstantReplay>();
  replay.matchInterface = ref(matchInterface);

  GameObject& screen = group(e, nullptr, "ReplayCanvas");
  screen.get<UiRect>()->setSortOrder(50);
  GameObject& tag = panel(e, &screen, "replay-tag-back", {220, 70}, {0, 1}, palette::kRedCorner.shade(0.2f),
                          palette::kRedCorner.shade(-0.3f));
  tag.get<UiRect>()->setAnchor({0, 1});
  tag.transform().setLocalPosition(Vec2{140, -60});
  tag.setActive(true);  // panels start hidden; this one shows with its screen
  label(e, &tag, "replay-tag", "REPLAY", {220, 70}, {0.5f, 0.5f}, {0, 0}, big(44, palette::kWhite));
  GameObject& skip = button(e, &screen, "replay-skip", "SKIP", {200, 76}, {1, 0}, {-130, 60}, kGreyButton);
  onClick(skip, replay, &InstantReplay::skip);
  replay.replayInterface = ref(screen);
  screen.setActive(false);
}

}  // namespace ka::content
