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
#include "core/comfort.h"
#include "menus/achievements_page.h"
#include "menus/forever_canvas.h"
#include "menus/level_choice.h"
#include "menus/main_menu.h"
#include "menus/main_stage.h"
#include "menus/menu_focus.h"
#include "menus/menu_pages.h"
#include "menus/menu_panels.h"
#include "menus/menu_strip.h"
#include "platform/engine/camera.h"
#include "platform/engine/sound.h"
#include "platform/engine/world.h"
#include "platform/ui/ui.h"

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
  // While the player looks through the menus, whose frames have little else to do, the match's
  // sounds are made.
  e.audio().setMakingAhead(kMakingBetweenFrames);
  for (const ClipRef& c : sounds::forTheMatch()) e.audio().prepare(c);
}

// Page buttons end this far below the middle, clear of where achievement cards come in.
constexpr float kLowestButton = -130, kButtonStep = 110, kButtonHeight = 96;
// On an upright screen a page is one column over the whole height: its title in the top third,
// its buttons from the bottom up, where a thumb reaches, each this far above the one under it.
constexpr float kUprightTitleDrop = 330, kUprightLowest = 420, kUprightStep = 150;
constexpr Vec2 kUprightButton{500, 124};

/// A page's big button: gold for the way on.
GameObject& pageButton(World& e, GameObject& page, const char* name, const char* caption, Vec2 at, MainMenu& menu,
                       void (MainMenu::*op)(), ButtonLook look = kGoldButton) {
  GameObject& b = button(e, &page, name, caption, {340, kButtonHeight}, {0.5f, 0.5f}, at, look);
  onClick(b, menu, op);
  return b;
}

/// The way back, top left; upright, `uprightDrop` from the top where a page wants it lower.
GameObject& addBack(World& e, GameObject& page, MainMenu& menu, float uprightDrop = 66) {
  GameObject& b = button(e, &page, "back", "< BACK", {190, kTouchMin}, {0, 1}, {125, -66}, kGreyButton);
  onClick(b, menu, &MainMenu::GoToMainMenu);
  if (uprightDrop != 66) placeUpright(e, b, {{190, kTouchMin}, {0, 1}, {125, -uprightDrop}});
  return b;
}

/// The middle of a page: a block of the reference screen's middle held sideways, the whole
/// screen upright, where its pieces take places of their own.
GameObject& pageColumn(World& e, GameObject& page, std::string name) {
  GameObject& column = element(e, &page, std::move(name), {1100, 720}, {0.5f, 0.5f}, {0, 0});
  placeUpright(e, column, {{0, 0}, {0, 0}, {0, 0}, {1, 1}});
  return column;
}

/// Upright: a page's title in the top third, and its buttons stacked from the bottom (`row` 0 the
/// lowest).
void titleUpright(World& e, GameObject& title, float drop = kUprightTitleDrop) {
  placeUpright(e, title, {{680, title.get<UiRect>()->size().y}, {0.5f, 1}, {0, -drop}});
}
void buttonUpright(World& e, GameObject& b, int row) {
  placeUpright(e, b, {kUprightButton, {0.5f, 0}, {0, kUprightLowest + kUprightStep * float(row)}});
}

GameObject& buildMainPage(World& e, GameObject& canvas, MainMenu& menu) {
  GameObject& page = group(e, &canvas, "main-page");
  GameObject& column = pageColumn(e, page, "main-column");
  LabelStyle titleStyle = big(120, palette::kGold);
  titleStyle.fit = true;
  titleUpright(e, label(e, &column, "title", "KNOCKABOUT", {1100, 140}, {0.5f, 0.5f}, {0, 190}, titleStyle), 300);
  LabelStyle sub;
  sub.size = 36;
  sub.color = palette::kText;
  titleUpright(e, label(e, &column, "subtitle", "Rag-doll boxing for two", {900, 50}, {0.5f, 0.5f}, {0, 100}, sub),
               400);
  buttonUpright(
      e, pageButton(e, column, "play", "PLAY", {0, kLowestButton + kButtonStep}, menu, &MainMenu::GoToGameSelectMenu),
      1);
  buttonUpright(e,
                pageButton(e, column, "achievements", "ACHIEVEMENTS", {0, kLowestButton}, menu,
                           &MainMenu::GoToAchievementsMenu, kGreyButton),
                0);
  // Held sideways in the top corners; upright side by side under the column, within a thumb's reach.
  GameObject& settings = button(e, &page, "settings", "SETTINGS", {230, kTouchMin}, {0, 1}, {145, -60}, kGreyButton);
  onClick(settings, menu, &MainMenu::SettingsMenu);
  placeUpright(e, settings, {{270, 100}, {0.5f, 0}, {-150, 214}});
  GameObject& info = button(e, &page, "info", "INFO", {150, kTouchMin}, {1, 1}, {-105, -60}, kGreyButton);
  onClick(info, menu, &MainMenu::InfoChanger);
  placeUpright(e, info, {{200, 100}, {0.5f, 0}, {150, 214}});
  return page;
}

struct Choice {
  const char* name;
  const char* caption;
  void (MainMenu::*op)();
  /// A line under the caption that says what the choice is, or nullptr.
  const char* rule = nullptr;
};

/// Puts a line under a page button's caption (which moves up for it): "NAME-rule".
void addRule(World& e, GameObject& b, const char* rule) {
  b.get<UiRect>()->setSize({420, kButtonHeight});
  if (Transform* caption = b.transform().find(b.name() + "-caption")) caption->setLocalPosition(Vec2{0, 14});
  LabelStyle style;
  style.size = kTextMin;
  style.color = Color::hex(0x5a2e00);
  style.outline = Color(1, 1, 1, 0);
  style.fit = true;
  // The lower part of the face, inside its rounded ends.
  GameObject& line = element(e, &b, b.name() + "-rule", {-24, 0}, {0.5f, 0.5f}, {0, 6});
  line.get<UiRect>()->setAnchors({0, 0}, {1, 0.42f});
  line.add<Label>(rule, style);
}

/// A page of one question: its title over a column of answers, and the way back. The page is
/// "NAME-page", its title "NAME-title". Upright, the answers start `lowest` rows up.
GameObject& choicePage(World& e, GameObject& canvas, MainMenu& menu, const std::string& name, const char* title,
                       std::initializer_list<Choice> choices, int lowest = 0) {
  GameObject& page = group(e, &canvas, name + "-page");
  const float top = kLowestButton + kButtonStep * float(choices.size() - 1);
  GameObject& column = pageColumn(e, page, name + "-column");
  // Low enough over the answers to leave the top of the screen to an achievement's card.
  LabelStyle titleStyle = big(72, palette::kWhite);
  titleStyle.fit = true;
  titleUpright(e, label(e, &column, name + "-title", title, {900, 100}, {0.5f, 0.5f}, {0, top + 92}, titleStyle));
  float y = top;
  int row = lowest + int(choices.size()) - 1;
  for (const Choice& c : choices) {
    GameObject& b = pageButton(e, column, c.name, c.caption, {0, y}, menu, c.op);
    if (c.rule) addRule(e, b, c.rule);
    buttonUpright(e, b, row--);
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
    if (c->name() == "mode-select-column") column = c;
  GameObject& row = group(e, column, "level-row");
  LabelStyle caption;
  caption.size = 30;
  caption.color = palette::kText;
  placeUpright(e, label(e, &row, "level-title", "COMPUTER", {400, 40}, {0.5f, 0.5f}, {0, kLowestButton - 84}, caption),
               {{400, 40}, {0.5f, 0}, {0, 300}});
  float x = -190;
  for (ComputerLevel level : kComputerLevels) {
    GameObject& b =
        button(e, &row, levelName(level), levelCaption(level), {180, kTouchMin}, {0.5f, 0.5f}, {x, kLowestButton - 146},
               buttonLook(palette::kGold, Color::hex(0xf29a1d), Color::hex(0x3a1d00), 28));
    placeUpright(e, b, {{210, 110}, {0.5f, 0}, {x * 1.18f, 200}});
    choice.buttons[int(level)] = Ref<GameObject>(&b);
    Ref<LevelChoice> owner(&choice);
    Ref<MainMenu> sound(&menu);
    b.get<Button>()->onClick([owner, sound, level] {
      if (MainMenu* m = sound.get()) m->PlayButtonSound();
      if (LevelChoice* c = owner.get()) c->choose(level);
    });
    x += 190;
  }
  choice.row = Ref<GameObject>(&row);
  // The row reaches the bottom of the screen: achievement cards come in at the top over it.
  row.setTag(kCardsAtTopTag);
  row.setActive(false);
}

void bindKeys(World& e) {
  // Esc closes a panel first, then goes one page back; on the main page it does nothing.
  for (const char* key : {"Escape", "Backspace", "pad0:b"})
    for (const char* control : {"settings-close", "info-close", "back"}) UiSystem::of(e).bindKey(key, control);
}

}  // namespace

void buildMainMenu(World& e, const MenuArt& art) {
  state::loadComfort(e.store());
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
  buildMainStage(e, *pages.main, art.previews);
  pages.gameSelect = &choicePage(e, canvas, menu, "game-select", "WHO PLAYS?",
                                 {{"one-player", "1 PLAYER", &MainMenu::PlayOnePlayerGame},
                                  {"two-player", "2 PLAYERS", &MainMenu::PlayTwoPlayerGame}});
  pages.modeSelect = &choicePage(e, canvas, menu, "mode-select", "WHICH MATCH?",
                                 {{"crazy", "CRAZY", &MainMenu::SetCrazyMode, "Most points in 30 seconds"},
                                  {"kick", "KICK", &MainMenu::SetKickMode, "30 seconds, kicks score too"},
                                  {"real", "REAL", &MainMenu::SetRealMode, "Rounds, lives and tiredness"}},
                                 /*lowest=*/1);
  addLevelRow(e, *pages.modeSelect, menu);
  pages.characterSelect = &buildCharacterSelectPage(e, canvas, art.previews, [&menu] { menu.LoadLevel(); });
  addBack(e, *pages.characterSelect, menu);
  pages.achievements = &buildAchievementsPage(e, canvas);
  // Upright, under the band at the top where an achievement's card comes in over the page.
  addBack(e, *pages.achievements, menu, kAchievementsBackDrop);
  for (GameObject* p : {pages.gameSelect, pages.modeSelect, pages.characterSelect, pages.achievements})
    p->setActive(false);
  host.add<Animator>(pageAnimation(pages));

  buildSettingsPanel(e, canvas, menu);
  buildInfoPanel(e, canvas, menu);
  bindKeys(e);
  addMenuFocus(e, canvas);
}

}  // namespace ka::content
