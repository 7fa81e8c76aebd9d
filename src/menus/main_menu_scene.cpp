// The first scene. Its pages stand on one tall strip: the title in the sky at the top, then the
// choice of players and match, the achievements, and the ring at the bottom where the two chosen
// fighters stand. The camera glides down the strip as the player goes on; each page's controls
// slide in over it. It brings the achievement book and the forever canvas, so both exist from the
// first scene on.

#include "menus/main_menu_scene.h"

#include <vector>

#include "art/sounds.h"
#include "art/ui_kit.h"
#include "book/book.h"
#include "menus/achievements_page.h"
#include "menus/forever_canvas.h"
#include "menus/main_menu.h"
#include "menus/menu_focus.h"
#include "menus/menu_pages.h"
#include "menus/menu_panels.h"
#include "menus/menu_strip.h"
#include "platform/camera.h"
#include "platform/sound.h"
#include "platform/world.h"

namespace ka::content {

namespace {

using palette::kInk;

void buildCamera(World& e) {
  GameObject& cam = e.create("MenuCamera");
  cam.setTag("MainCamera");
  cam.transform().setPosition(Vec2{0, MainMenu::kMainHeight});
  Camera& camera = cam.add<Camera>();
  camera.setOrthographicSize(17);
  camera.setBackground(Color::hex(0x141b33));
  cam.add<SoundEmitter>(sounds::menuTrack(), /*loop=*/true, 0.6f);
  cam.add<MainMenuCamera>();
}

/// A page's big button: gold for the way on.
GameObject& pageButton(World& e, GameObject& page, const char* name, const char* caption, Vec2 at, MainMenu& menu,
                       void (MainMenu::*op)(), ButtonLook look = kGoldButton) {
  GameObject& b = button(e, &page, name, caption, {340, 96}, {0.5f, 0.5f}, at, look);
  b.get<Button>()->onClick([&menu, op] { (menu.*op)(); });
  return b;
}

void addBack(World& e, GameObject& page, MainMenu& menu) {
  GameObject& b = button(e, &page, "back", "< BACK", {190, 76}, {0, 1}, {125, -60}, kGreyButton);
  b.get<Button>()->onClick([&menu] { menu.GoToMainMenu(); });
}

GameObject& buildMainPage(World& e, GameObject& canvas, MainMenu& menu) {
  GameObject& page = group(e, &canvas, "main-page");
  label(e, &page, "title", "KNOCKABOUT", {1100, 140}, {0.5f, 0.5f}, {0, 190}, big(120, palette::kGold));
  LabelStyle sub;
  sub.size = 36;
  sub.color = palette::kText;
  label(e, &page, "subtitle", "Rag-doll boxing for two", {900, 50}, {0.5f, 0.5f}, {0, 100}, sub);
  // The buttons stay clear of the bottom middle, where achievement cards come in.
  pageButton(e, page, "play", "PLAY", {0, -20}, menu, &MainMenu::GoToGameSelectMenu);
  pageButton(e, page, "achievements", "ACHIEVEMENTS", {0, -130}, menu, &MainMenu::GoToAchievementsMenu, kGreyButton);
  GameObject& settings = button(e, &page, "settings", "SETTINGS", {210, 72}, {0, 1}, {135, -56}, kGreyButton);
  settings.get<Button>()->onClick([&menu] { menu.SettingsMenu(); });
  GameObject& info = button(e, &page, "info", "INFO", {150, 72}, {1, 1}, {-105, -56}, kGreyButton);
  info.get<Button>()->onClick([&menu] { menu.InfoChanger(); });
  return page;
}

GameObject& buildGameSelectPage(World& e, GameObject& canvas, MainMenu& menu) {
  GameObject& page = group(e, &canvas, "game-select-page");
  label(e, &page, "game-select-title", "WHO PLAYS?", {900, 100}, {0.5f, 0.5f}, {0, 170}, big(80, palette::kWhite));
  pageButton(e, page, "one-player", "1 PLAYER", {0, 10}, menu, &MainMenu::PlayOnePlayerGame);
  pageButton(e, page, "two-player", "2 PLAYERS", {0, -120}, menu, &MainMenu::PlayTwoPlayerGame);
  addBack(e, page, menu);
  return page;
}

GameObject& buildModeSelectPage(World& e, GameObject& canvas, MainMenu& menu) {
  GameObject& page = group(e, &canvas, "mode-select-page");
  label(e, &page, "mode-select-title", "WHICH MATCH?", {900, 100}, {0.5f, 0.5f}, {0, 215}, big(80, palette::kWhite));
  pageButton(e, page, "crazy", "CRAZY", {0, 90}, menu, &MainMenu::SetCrazyMode);
  pageButton(e, page, "kick", "KICK", {0, -20}, menu, &MainMenu::SetKickMode);
  pageButton(e, page, "real", "REAL", {0, -130}, menu, &MainMenu::SetRealMode);
  addBack(e, page, menu);
  return page;
}

void bindKeys(World& e) {
  // Esc closes a panel first, then goes one page back; on the main page it does nothing.
  for (const char* key : {"Escape", "Backspace", "pad0:b"})
    for (const char* control : {"settings-close", "info-close", "back"}) e.ui().bindKey(key, control);
}

}  // namespace

void buildMainMenu(World& e, const MenuArt& art) {
  addAchievementBook(e);
  addForeverCanvas(e);
  buildCamera(e);
  buildMenuStrip(e);

  GameObject& host = e.create("MainMenu");
  host.add<SoundEmitter>(sounds::click());
  MainMenu& menu = host.add<MainMenu>();

  GameObject& canvas = e.create("MenuCanvas");
  canvas.add<UiRect>(Vec2{0, 0}).setAnchors({0, 0}, {1, 1});
  MenuPages pages;
  pages.main = &buildMainPage(e, canvas, menu);
  pages.gameSelect = &buildGameSelectPage(e, canvas, menu);
  pages.modeSelect = &buildModeSelectPage(e, canvas, menu);
  pages.characterSelect = &buildCharacterSelectPage(e, canvas, art.previews, [&menu] { menu.LoadLevel(); });
  addBack(e, *pages.characterSelect, menu);
  pages.achievements = &buildAchievementsPage(e, canvas);
  addBack(e, *pages.achievements, menu);
  for (GameObject* p : {pages.gameSelect, pages.modeSelect, pages.characterSelect, pages.achievements}) p->setActive(false);
  host.add<Animator>(pageAnimation(pages));

  buildSettingsPanel(e, canvas, menu);
  buildInfoPanel(e, canvas, menu);
  bindKeys(e);
  addMenuFocus(e, canvas);
}

}  // namespace ka::content
