// Crazy and kick mode: the clock and the points. TimerMode sits in its group, so real mode never
// runs it.

#include "boxing/screen.h"

#include "core/game_state.h"
#include "match/timer_mode.h"
#include "platform/engine/world.h"
#include "platform/ui/ui.h"
#include "presentation/hit_jolt.h"

namespace ka::content {

using palette::kInk;

void buildTimedHud(World& e, GameObject& ui, HUDController& hud) {
  GameObject& timed = group(e, &ui, "TimeModeUI");
  hud.TimeModeUI = ref(timed);
  GameObject& clockBack = element(e, &timed, "clock-back", {150, 96}, {0.5f, 1}, {0, -58});
  clockBack.add<UiPanel>(
      PanelStyle{Color::hex(0x20283f).withAlpha(0.85f), Color::hex(0x10141f).withAlpha(0.85f), 22, kInk, 4});
  GameObject& clockLabel =
      label(e, &clockBack, "clock", "30", {150, 96}, {0.5f, 0.5f}, {0, 0}, big(68, palette::kWhite));
  clockLabel.add<TimerMode>();
  GameObject& redPoints =
      label(e, &timed, "red-points", "0", {160, 96}, {0.5f, 1}, {-180, -58}, big(76, palette::kRedCorner.shade(0.25f)));
  redPoints.add<RedKickScore>();
  redPoints.add<PopOnChange>();
  GameObject& bluePoints =
      label(e, &timed, "blue-points", "0", {160, 96}, {0.5f, 1}, {180, -58}, big(76, palette::kBlueCorner.shade(0.3f)));
  bluePoints.add<BlueKickScore>();
  bluePoints.add<PopOnChange>();
  // Each side's points carry its mark on their outer side.
  sideMark(e, &timed, Side::Red, 28, {0.5f, 1}, {-274, -106});
  sideMark(e, &timed, Side::Blue, 28, {0.5f, 1}, {274, -106});
}

}  // namespace ka::content
