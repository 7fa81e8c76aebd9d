#include "menus/menu_panels.h"

#include <memory>

#include "art/ui_kit.h"
#include "core/comfort.h"
#include "platform/engine/world.h"
#include "platform/ui/switch.h"
#include "platform/ui/ui.h"

namespace ka::content {

namespace {

/// HAPTICS (a vibration on a scoring hit and a win) and REDUCE MOTION (no jolt and no flash on a
/// hit), each kept in the saved store the moment it is switched.
void addComfortSwitches(World& e, GameObject& panel) {
  World* w = &e;
  auto haptics = std::make_shared<OnOffSwitch>();
  *haptics = onOffSwitch(e, panel, "haptics", "HAPTICS", {240, kTouchMin}, {-190, -46}, [w, haptics] {
    state::setHaptics(w->store(), !state::Comfort::haptics);
    showSwitch(state::Comfort::haptics, haptics->button, haptics->cover);
  });
  showSwitch(state::Comfort::haptics, haptics->button, haptics->cover);
  auto motion = std::make_shared<OnOffSwitch>();
  *motion = onOffSwitch(e, panel, "reduced-motion", "REDUCE MOTION", {350, kTouchMin}, {125, -46}, [w, motion] {
    state::setReducedMotion(w->store(), !state::Comfort::reducedMotion);
    showSwitch(state::Comfort::reducedMotion, motion->button, motion->cover);
  });
  showSwitch(state::Comfort::reducedMotion, motion->button, motion->cover);
}

}  // namespace

void buildSettingsPanel(World& e, GameObject& canvas, MainMenu& menu) {
  GameObject& shade = veil(e, &canvas, "settings-veil");
  GameObject& panel = darkPanel(e, &canvas, "SettingsMenu", {640, 560}, {0, 0});
  veilFor(shade, panel);
  menu.SettingsMenuObject = ref(panel);
  label(e, &panel, "settings-title", "SETTINGS", {580, 80}, {0.5f, 1}, {0, -64}, big(60, palette::kHeading));
  addComfortSwitches(e, panel);
  const SoundSwitches sw =
      soundSwitches(e, panel, {0, 60}, [&menu](bool sound) { sound ? menu.setSoundEnable() : menu.setMusicEnable(); });
  menu.soundButton = sw.sound;
  menu.musicButton = sw.music;
  menu.soundButtonAlpha = sw.soundCover;
  menu.musicButtonAlpha = sw.musicCover;
  GameObject& close = button(e, &panel, "settings-close", "OK", {220, kTouchMin}, {0.5f, 0}, {0, 64}, kGreenButton);
  onClick(close, menu, &MainMenu::SettingsMenu);
}

void buildInfoPanel(World& e, GameObject& canvas, MainMenu& menu) {
  // Wide enough to cover the main page's title whole (nothing of the page shows at its sides),
  // and low enough to leave the page's corner buttons in view; a card finds room above or below.
  // Upright, as wide as the screen allows and the lines each of a size to read there.
  GameObject& shade = veil(e, &canvas, "info-veil");
  GameObject& panel = darkPanel(e, &canvas, "InfoMenu", {900, 540}, {0, -12});
  veilFor(shade, panel);
  placeUpright(e, panel, {{690, 560}, {0.5f, 0.5f}, {0, 60}});
  menu.infoMenu = ref(panel);
  label(e, &panel, "info-title", "HOW TO PLAY", {740, 80}, {0.5f, 1}, {0, -60}, big(60, palette::kHeading));
  const char* lines[] = {"Hold PUNCH to swing, let go to guard.", "Each punch hops you at the other fighter.",
                         "Land a glove on the head to score.",    "Crazy: most points in 30 seconds.",
                         "Kick: the same, and kicks score too.",  "Real: 3 lives a round, first to 2 rounds.",
                         "Each side punches on its own half."};
  LabelStyle line = big(28, palette::kText);
  line.fit = true;
  for (int i = 0; i < 7; ++i) {
    GameObject& l = label(e, &panel, "info-line", lines[i], {740, 42}, {0.5f, 1}, {0, -124.0f - i * 45}, line);
    placeUpright(e, l, {{640, 42}, {0.5f, 1}, {0, -124.0f - i * 45}});
  }
  GameObject& close = button(e, &panel, "info-close", "OK", {220, kTouchMin}, {0.5f, 0}, {0, 52}, kGreenButton);
  onClick(close, menu, &MainMenu::InfoChanger);
}

}  // namespace ka::content
