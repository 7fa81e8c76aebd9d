// The instant replay's own screen: a REPLAY tag, a way to skip it and one to keep it, over the
// kept frames, with the match's interface put away while it runs; and the line that says how
// keeping it went, which stays up after the replay.

#include "boxing/screen.h"

#include "art/sounds.h"
#include "platform/engine/sound.h"
#include "platform/engine/world.h"
#include "platform/ui/ui.h"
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
  GameObject& skip = button(e, &screen, "replay-skip", "SKIP", {200, kTouchMin}, {1, 0}, {-130, 64}, kGreyButton);
  onClick(skip, replay, &InstantReplay::skip);
  if (e.pictures()) {  // a run that has nowhere to keep pictures offers no SAVE
    GameObject& save = button(e, &screen, "replay-save", "SAVE", {200, kTouchMin}, {1, 0}, {-350, 64}, kGoldButton);
    onClick(save, replay, &InstantReplay::save);
    replay.keeper.control = ref(save);
  }
  replay.replayInterface = ref(screen);
  screen.setActive(false);

  GameObject& notes = group(e, nullptr, "ReplaySaveCanvas");
  notes.get<UiRect>()->setSortOrder(55);
  LabelStyle style = big(24, palette::kWhite);
  style.fit = true;
  style.wrap = true;  // a folder's name can be long
  // Along the top, clear of the REPLAY tag and of a winner screen's column, which starts lower;
  // upright, under the tag (the winner screen's column stands at the bottom there).
  GameObject& note = label(e, &notes, "replay-save-note", "", {700, 62}, {0.5f, 1}, {0, -40}, style);
  placeUpright(e, note, {{690, 62}, {0.5f, 1}, {0, -150}});
  note.setActive(false);
  replay.keeper.note = ref(note);
}

}  // namespace ka::content
