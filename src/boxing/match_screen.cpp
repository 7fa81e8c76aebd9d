// The match screen: the punch pads, the clock and points of timed matches, the lives, rounds and
// stamina bars of real mode, pause and slow motion, the pause panel, the winner screens, the
// referee, the info panel and the rate prompt. Everything is laid out on the 1280 x 720 reference
// screen and reads on a phone held sideways.

#include "art/sounds.h"
#include "boxing/screen.h"
#include "core/computer_level.h"
#include "core/game_state.h"
#include "platform/world.h"
#include "platform/sound.h"
#include "presentation/sound_effects.h"

namespace ka::content {

namespace {

/// Bars across the top and the bottom of the screen, for the set-up to show or hide.
void buildFrames(World& e, GameObject& ui, HUDController& hud) {
  GameObject& top = group(e, &ui, "topFrame");
  top.get<UiRect>()->setAnchors({0, 1}, {1, 1});
  top.get<UiRect>()->setSize({0, 50});
  top.add<UiPanel>(PanelStyle{Color(0, 0, 0, 0.6f), Color(0, 0, 0, 0.6f), 0});
  GameObject& bottom = group(e, &ui, "bottomFrame");
  bottom.get<UiRect>()->setAnchors({0, 0}, {1, 0});
  bottom.get<UiRect>()->setSize({0, 50});
  bottom.add<UiPanel>(PanelStyle{Color(0, 0, 0, 0.6f), Color(0, 0, 0, 0.6f), 0});
  hud.topFrame = ref(top);
  hud.bottomFrame = ref(bottom);
}

/// The whistle between rounds, and the bell and the crowd that greet a result.
void buildMatchSounds(World& e) {
  GameObject& whistle = e.create("Audio");
  whistle.add<SoundEmitter>(sounds::whistle());
  whistle.add<Audio>();
  GameObject& bell = e.create("Arena");
  bell.add<SoundEmitter>(sounds::bell());
  GameObject& crowd = e.create("Crowd", &bell);
  bell.add<Arena>().crowd = crowd.add<SoundEmitter>(sounds::cheer());
}

/// In a one-player game, the computer's level on the red side: "CPU HARD", under the red points
/// of a timed match, under the red stamina bar of real mode.
void buildLevelTag(World& e, GameObject& ui) {
  if (!state::HUDController::SetComputerAi) return;
  const std::string text = std::string("CPU ") + levelCaption(state::ComputerOpponent::level);
  if (state::ads::crazyMode)
    label(e, &ui, "computer-level", text, {220, 34}, {0.5f, 1}, {-180, -122}, big(26, palette::kWhite));
  else
    label(e, &ui, "computer-level", text, {220, 34}, {0, 1}, {170, -178}, big(26, palette::kWhite));
}

void bindKeys(UiSystem& input) {
  for (const char* key : {"Right Shift", "Return", "Keypad Enter", "L", "pad0:a", "pad0:righttrigger"})
    input.bindKey(key, "blue-punch");
  for (const char* key : {"Left Shift", "A", "pad1:a", "pad1:righttrigger"}) input.bindKey(key, "red-punch");
  for (const char* key : {"Escape", "P", "pad0:start", "pad1:start"}) {
    input.bindKey(key, "pause");
    input.bindKey(key, "resume");
  }
  input.bindKey("S", "slow");
}

}  // namespace

void buildMatchScreen(World& e, HUDController& hud) {
  GameObject& ui = group(e, nullptr, "MatchCanvas");
  hud.gameObject().add<SoundEmitter>(sounds::click());
  buildPunchControls(e, ui, hud);
  buildTimedHud(e, ui, hud);
  buildRealHud(e, ui, hud);
  buildLevelTag(e, ui);
  buildPauseButtons(e, ui, hud);
  buildFrames(e, ui, hud);
  buildReferee(e, ui, hud);
  buildWinnerScreens(e, ui, hud);
  buildPausePanel(e, ui, hud);
  buildInfoPanels(e, ui, hud);
  buildMatchSounds(e);
  bindKeys(e.ui());
}

}  // namespace ka::content
