// Pause and slow motion: one pair of buttons for each kind of match (top right in timed matches,
// under the round label in real mode, where the lives and stamina take the corners), and the pause
// panel with the sound and music switches, rematch, menu and help.

#include "boxing/screen.h"

#include "boxing/result_layout.h"

#include "core/game_state.h"
#include "platform/engine/world.h"
#include "platform/ui/ui.h"

namespace ka::content {

namespace {

/// Lights the SLOW button gold while slow motion is on, so the player can tell why the match
/// crawls.
class SlowLight : public Behaviour {
 public:
  void onStart() override {
    panel_ = gameObject().get<UiPanel>();
    if (panel_) off_ = panel_->style();
    on_ = off_;
    on_.top = kGoldButton.top;
    on_.bottom = kGoldButton.bottom;
    on_.outline = kGoldButton.bottom.shade(-0.45f);
  }
  void onFrame() override {
    const double scale = clock().timeScale();
    if (panel_) panel_->style() = scale > 0 && scale < 1 ? on_ : off_;
  }

 private:
  UiPanel* panel_ = nullptr;
  PanelStyle off_, on_;
};

}  // namespace

/// Upright, in two-player games, slow motion stands at the left end of the band between the pads:
/// this far left of the pause button's left edge, which stands at the right end (reference units
/// of the 720 units across an upright screen).
constexpr float kUprightSlowFromPause = 720 - 116 - 14 - 70;

void buildPauseButtons(World& e, GameObject& ui, HUDController& hud) {
  for (bool realMode : {false, true}) {
    GameObject& pause = realMode ? button(e, &ui, "pause", "II", {100, kTouchMin}, {0.5f, 1}, {64, -142}, kGreyButton)
                                 : button(e, &ui, "pause", "II", {100, kTouchMin}, {1, 1}, {-72, -60}, kGreyButton);
    onClick(pause, hud, &HUDController::EnablePauseMenu);
    GameObject& slow = button(e, &pause, "slow", "SLOW", {140, kTouchMin}, {0, 0.5f}, {-84, 0}, kGreyButton);
    slow.get<UiRect>()->setAnchor({0, 0.5f});
    onClick(slow, hud, &HUDController::Slow);
    slow.add<SlowLight>();
    (realMode ? hud.pauseButtonRealMode : hud.pauseButton) = ref(pause);
    // Upright, two players hold the phone from its ends: the pair stands in the band between
    // their pads, where neither presses it with a punch. One player has it under the readouts.
    // The band's ends, over the fighters' backs rather than between their fists.
    if (!state::HUDController::SetComputerAi) {
      placeUpright(e, pause, {{100, kTouchMin}, {1, 0.5f}, {-66, 0}});
      placeUpright(e, slow, {{140, kTouchMin}, {0, 0.5f}, {-kUprightSlowFromPause, 0}});
    } else {
      placeUpright(e, pause, {{100, kTouchMin}, {1, 1}, {-70, realMode ? -300.0f : -212.0f}});
    }
  }
  hud.pauseButtonChild = Ref<Button>(hud.pauseButton->get<Button>());
}

void buildPausePanel(World& e, GameObject& ui, HUDController& hud, ScoreReadout& readout) {
  // Its top stays clear of the screen's top band, where an achievement card can come in.
  GameObject& pauseMenu = darkPanel(e, &ui, "PauseMenu", {660, 500}, {0, -10});
  hud.PauseMenu = ref(pauseMenu);
  label(e, &pauseMenu, "paused-title", "PAUSED", {420, 70}, {0.5f, 1}, {0, -52}, big(60, palette::kWhite));
  // The match's clock and score are hidden while paused: the panel tells them.
  LabelStyle row = big(32, palette::kHeading);
  row.fit = true;
  readout.pauseClock = ref(label(e, &pauseMenu, "pause-clock", "", {280, 40}, {0.5f, 1}, {-150, -120}, row));
  readout.pauseScore = ref(label(e, &pauseMenu, "pause-score", "", {300, 40}, {0.5f, 1}, {150, -120}, row));
  readout.pauseLives = ref(label(e, &pauseMenu, "pause-lives", "", {400, 40}, {0.5f, 1}, {0, -160}, row));
  GameObject& resume = button(e, &pauseMenu, "resume", "RESUME", {280, kTouchMin}, {0.5f, 1}, {0, -226}, kGreenButton);
  onClick(resume, hud, &HUDController::PlayButtonPauseMenu);
  const SoundSwitches sw = soundSwitches(e, pauseMenu, {0, -72},
                                         [&hud](bool sound) { sound ? hud.setSoundEnable() : hud.setMusicEnable(); });
  hud.soundButton = sw.sound;
  hud.musicButton = sw.music;
  hud.soundButtonAlpha = sw.soundCover;
  hud.musicButtonAlpha = sw.musicCover;
  GameObject& rematch =
      button(e, &pauseMenu, "rematch", "REMATCH", {200, kTouchMin}, {0.5f, 0}, {-110, 60}, kGoldButton);
  onClick(rematch, hud, &HUDController::RematchLevel);
  GameObject& menu = button(e, &pauseMenu, "menu", "MENU", {200, kTouchMin}, {0.5f, 0}, {110, 60}, kGreyButton);
  onClick(menu, hud, &HUDController::LoadLevel);
  GameObject& info = button(e, &pauseMenu, "info", "?", {kTouchMin, kTouchMin}, {1, 1}, {-54, -52}, kGreyButton);
  onClick(info, hud, &HUDController::setInfoEnable);
}

}  // namespace ka::content
