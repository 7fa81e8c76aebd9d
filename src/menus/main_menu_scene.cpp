// The first scene. Its pages stand on one tall strip: the title in the sky at the top, then the
// choice of players and match, the achievements, and the ring at the bottom where the two chosen
// fighters stand. The camera glides down the strip as the player goes on; each page's controls
// slide in over it. It brings the achievement book and the forever canvas, so both exist from the
// first scene on.

#include "menus/main_menu_scene.h"

#include <initializer_list>
#include <string>

#include "art/sounds.h"
#include "art/ui_kit.h"
#include "book/book.h"
#include "book/notifications.h"
#include "menus/achievements_page.h"
#include "menus/forever_canvas.h"
#include "menus/level_choice.h"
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
  // Alone in the menu, the music stands where a match's whole sound does; it fades out over a
  // moment when a match is started.
  cam.add<SoundEmitter>(sounds::menuTrack(), /*loop=*/true, 1.0f).setStopFade(0.3);
  cam.add<MainMenuCamera>();
}

// Page buttons end this far below the middle, clear of where achievement cards come in.
constexpr float kLowestButton = -130, kButtonStep = 110, kButtonHeight = 96;

/// A page's big button: gold for the way on.
GameObject& pageButton(World& e, GameObject& page, const char* name, const char* caption, Vec2 at, MainMenu& menu,
                       void (MainMenu::*op)(), ButtonLook look = kGoldButton) {
  GameObject& b = button(e, &page, name, caption, {340, kButtonHeight}, {0.5f, 0.5f}, at, look);
  onClick(b, menu, op);
  return b;
}

void addBack(World& e, GameObject& page, MainMenu& menu) {
  onClick(button(e, &page, "back", "< BACK", {190, 76}, {0, 1}, {125, -60}, kGreyButton), menu, &MainMenu::GoToMainMenu);
}


/// The middle of a page, which grows on an upright phone away from where achievement cards come
/// in: upwards from its lowest button, or downwards from under its title while the cards come in
/// at the top. The way back stays in its corner.
class PageColumn : public UprightScale {
 public:
  PageColumn(float factor, Vec2 low, Vec2 high) : UprightScale(factor, low), high_(high) {}

 protected:
  Vec2 fixedPoint() const override {
    return engine().findWithTag(kCardsAtTopTag) ? high_ : UprightScale::fixedPoint();
  }

 private:
  Vec2 high_;
};

GameObject& pageColumn(World& e, GameObject& page, std::string name, float titleBottom) {
  GameObject& column = element(e, &page, std::move(name), {1100, 720}, {0.5f, 0.5f}, {0, 0});
  column.add<PageColumn>(1.45f, Vec2{0, kLowestButton - kButtonHeight / 2}, Vec2{0, titleBottom});
  return column;
}

GameObject& buildMainPage(World& e, GameObject& canvas, MainMenu& menu) {
  GameObject& page = group(e, &canvas, "main-page");
  GameObject& column = pageColumn(e, page, "main-column", 120);
  label(e, &column, "title", "KNOCKABOUT", {1100, 140}, {0.5f, 0.5f}, {0, 190}, big(120, palette::kGold));
  LabelStyle sub;
  sub.size = 36;
  sub.color = palette::kText;
  label(e, &column, "subtitle", "Rag-doll boxing for two", {900, 50}, {0.5f, 0.5f}, {0, 100}, sub);
  pageButton(e, column, "play", "PLAY", {0, kLowestButton + kButtonStep}, menu, &MainMenu::GoToGameSelectMenu);
  pageButton(e, column, "achievements", "ACHIEVEMENTS", {0, kLowestButton}, menu, &MainMenu::GoToAchievementsMenu,
             kGreyButton);
  onClick(button(e, &page, "settings", "SETTINGS", {210, 72}, {0, 1}, {135, -56}, kGreyButton), menu,
          &MainMenu::SettingsMenu);
  onClick(button(e, &page, "info", "INFO", {150, 72}, {1, 1}, {-105, -56}, kGreyButton), menu, &MainMenu::InfoChanger);
  return page;
}

struct Choice {
  const char* name;
  const char* caption;
  void (MainMenu::*op)();
};

/// A page of one question: its title over a column of answers, and the way back. The page is
/// "NAME-page", its title "NAME-title".
GameObject& choicePage(World& e, GameObject& canvas, MainMenu& menu, const std::string& name, const char* title,
                       std::initializer_list<Choice> choices) {
  GameObject& page = group(e, &canvas, name + "-page");
  const float top = kLowestButton + kButtonStep * float(choices.size() - 1);
  GameObject& column = pageColumn(e, page, name + "-column", top + 75);
  label(e, &column, name + "-title", title, {900, 100}, {0.5f, 0.5f}, {0, top + 125}, big(80, palette::kWhite));
  float y = top;
  for (const Choice& c : choices) {
    pageButton(e, column, c.name, c.caption, {0, y}, menu, c.op);
    y -= kButtonStep;
  }
  addBack(e, page, menu);
  return page;
}

/// Under the mode buttons of a one-player game, the computer's level: EASY, NORMAL, HARD.
void addLevelRow(World& e, GameObject& page, MainMenu& menu) {
  LevelChoice& choice = page.add<LevelChoice>();
  GameObject* column = &page;
  for (GameObject* c : page.children())
    if (c->get<PageColumn>()) column = c;
  GameObject& row = group(e, column, "level-row");
  LabelStyle caption;
  caption.size = 30;
  caption.color = palette::kText;
  label(e, &row, "level-title", "COMPUTER", {400, 40}, {0.5f, 0.5f}, {0, kLowestButton - 80}, caption);
  float x = -180;
  for (ComputerLevel level : kComputerLevels) {
    GameObject& b = button(e, &row, levelName(level), levelCaption(level), {170, 64}, {0.5f, 0.5f},
                           {x, kLowestButton - 130}, buttonLook(palette::kGold, Color::hex(0xf29a1d), Color::hex(0x3a1d00), 28));
    choice.buttons[int(level)] = Ref<GameObject>(&b);
    Ref<LevelChoice> owner(&choice);
    Ref<MainMenu> sound(&menu);
    b.get<Button>()->onClick([owner, sound, level] {
      if (MainMenu* m = sound.get()) m->PlayButtonSound();
      if (LevelChoice* c = owner.get()) c->choose(level);
    });
    x += 180;
  }
  choice.row = Ref<GameObject>(&row);
  // The row reaches the bottom of the screen: achievement cards come in at the top over it.
  row.setTag(kCardsAtTopTag);
  row.setActive(false);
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
  pages.gameSelect = &choicePage(e, canvas, menu, "game-select", "WHO PLAYS?",
                                 {{"one-player", "1 PLAYER", &MainMenu::PlayOnePlayerGame},
                                  {"two-player", "2 PLAYERS", &MainMenu::PlayTwoPlayerGame}});
  pages.modeSelect = &choicePage(e, canvas, menu, "mode-select", "WHICH MATCH?",
                                 {{"crazy", "CRAZY", &MainMenu::SetCrazyMode},
                                  {"kick", "KICK", &MainMenu::SetKickMode},
                                  {"real", "REAL", &MainMenu::SetRealMode}});
  addLevelRow(e, *pages.modeSelect, menu);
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
