// The achievements page: a title, the earned count, and the 21 achievements as cards in id order,
// three to a row. An earned card is gold with the achievement's icon, as its notification showed
// it; a card still to earn is dark with a padlock and says what earns it, so the page tells a
// player what to go for next. The cards of counted achievements show the count against the goal
// ("7 / 10 matches"). Held sideways the page fits a 1280 x 720 reference screen, and so every
// such shape of screen; upright the cards stand in one column over the screen's height, which
// scrolls as a finger or the mouse drags it (and glides on when flung), by the wheel, and by a
// screenful (the arrows under it, Page Up and Page Down). No text is smaller than 23
// reference units, and each card takes touches over its whole plate.
//
// A card's look follows its button: the page's behaviour makes the button interactable when the
// achievement is earned, and the card is drawn from that flag each frame.

#include "menus/achievements_page.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "art/palette.h"
#include "art/ui_kit.h"
#include "book/notifications.h"
#include "menus/achievements_menu.h"
#include "menus/main_menu.h"
#include "platform/engine/world.h"
#include "platform/ui/ui.h"

namespace ka::content {

namespace {

// ---- Layout, in reference units of the 1280 x 720 block the page is laid out in ----

constexpr int kColumns = 3;
constexpr float kSlotWidth = 408, kSlotHeight = 86;  // a card with its plate
constexpr float kGapX = 12, kGapY = 0.8f, kSide = 16;
// Upright: the column's card width, the header's height over it and the band under it that
// holds the scrolling arrows.
constexpr float kColumnWidth = 688, kUprightTop = 310, kUprightFoot = 150;
// The header above the grid; the scene's back button stands in its top left corner.
constexpr float kGridTop = 112;
constexpr float kIcon = 58;
constexpr float kTextX = 72;  // the texts' left edge, right of the icon
constexpr float kTitleSize = 27, kLineSize = 24, kMinTextSize = 23;
constexpr float kCorner = 14;

// ---- Look ----

constexpr Color kEarnedTop = Color::hex(0xffe27a), kEarnedBottom = Color::hex(0xf0a422);
constexpr Color kEarnedPlate = Color::hex(0x7a3b00);
constexpr Color kEarnedTitle = palette::kCardInk, kEarnedLine = Color::hex(0x5a2e00);
constexpr Color kLockedTop = Color::hex(0x323d6e), kLockedBottom = Color::hex(0x222a4e);
constexpr Color kLockedOutline = Color::hex(0x56638f);
constexpr Color kLockedPlate = Color(0.03f, 0.04f, 0.1f, 0.8f);
constexpr Color kLockedTitle = Color::hex(0xa9b3d3), kLockedLine = palette::kText;

/// The achievements whose card shows a saved counter against its goal: the label's name, the id,
/// the text after the count, and the behaviour's field for the label.
struct Counter {
  const char* name;
  int id;
  const char* goal;
  Ref<Label> AchievementsMenu::*field;
};
const Counter kCounters[] = {
    {"match5", 1, " / 5 matches", &AchievementsMenu::match5},
    {"match10", 6, " / 10 matches", &AchievementsMenu::match10},
    {"match25", 11, " / 25 matches", &AchievementsMenu::match25},
    {"match100", 16, " / 100 matches", &AchievementsMenu::match100},
    {"win10", 7, " / 10 wins", &AchievementsMenu::win10},
    {"win25", 12, " / 25 wins", &AchievementsMenu::win25},
    {"win50", 17, " / 50 wins", &AchievementsMenu::win50},
    {"punch100", 5, " / 100 punches", &AchievementsMenu::punch100},
    {"punch250", 10, " / 250 punches", &AchievementsMenu::punch250},
    {"punch500", 15, " / 500 punches", &AchievementsMenu::punch500},
};

const Counter* counterOf(int id) {
  for (const Counter& c : kCounters)
    if (c.id == id) return &c;
  return nullptr;
}

/// The text's height in pixels, made smaller where needed to fit `width`, never below the least
/// size the page allows. (A hand-edited store can hold a ten-digit count.)
float fitted(Painter& p, const std::string& text, float px, float width, float scale) {
  const float w = p.measureText(text, px).x;
  if (w <= width || w <= 0) return px;
  return std::max(kMinTextSize * scale, px * width / w);
}

void lineOfText(Painter& p, const std::string& text, Vec2 at, float px, float width, float s, Color c) {
  p.text(text, at, fitted(p, text, px, width, s), c, TextAlign::Left);
}

/// A label that writes a fixed text after its own, on one line: "7" and " / 10 matches". On a
/// card it takes the card's colours, which follow the card's button.
class CountLabel final : public Label {
 public:
  CountLabel(std::string after, LabelStyle style, const Button* card)
      : Label("0", style), after_(std::move(after)), card_(card) {}

  void draw(Painter& p, Rect r, float s, Color tint) const override {
    const Color c = card_ ? (card_->interactable() ? kEarnedLine : kLockedLine) : style().color;
    lineOfText(p, text() + after_, {r.x, r.y + r.h / 2}, style().size * s, r.w, s, c * tint);
  }

 private:
  std::string after_;
  const Button* card_;
};

/// A padlock on a dark disc: the icon of an achievement still to earn.
void drawLock(Painter& p, Rect r, float s, Color tint) {
  const Vec2 c = r.center();
  const float R = std::min(r.w, r.h) / 2;
  const Color metal = Color::hex(0xc3cadb) * tint, dark = Color::hex(0x10142a) * tint;
  paint::circleShaded(p, c, R, Color::hex(0x4a5784) * tint, Color::hex(0x262d4d) * tint);
  paint::ring(p, c, R, 3 * s, dark);
  std::vector<Vec2> shackle{{c.x + 0.28f * R, c.y + 0.1f * R}};
  for (int i = 0; i <= 12; ++i) {
    const float a = std::numbers::pi_v<float> * float(i) / 12;
    shackle.push_back({c.x + 0.28f * R * std::cos(a), c.y - 0.12f * R - 0.28f * R * std::sin(a)});
  }
  shackle.push_back({c.x - 0.28f * R, c.y + 0.1f * R});
  paint::polyline(p, shackle, 0.13f * R, metal);
  const Rect body{c.x - 0.42f * R, c.y, 0.84f * R, 0.6f * R};
  paint::roundedRect(p, body, 0.12f * R, metal);
  paint::roundedRectOutline(p, body, 0.12f * R, 2 * s, dark);
  paint::circle(p, {c.x, c.y + 0.25f * R}, 0.1f * R, dark);
}

/// The card's face: its icon, its title, and what earns it (counted cards leave that line to
/// their counter label).
void drawCard(Painter& p, Rect r, float s, Color tint, int id, bool earned, bool counted) {
  paint::roundedRectGradient(p, r, kCorner * s, (earned ? kEarnedTop : kLockedTop) * tint,
                             (earned ? kEarnedBottom : kLockedBottom) * tint);
  paint::roundedRectOutline(p, r, kCorner * s, 3 * s, (earned ? palette::kCardInk : kLockedOutline) * tint);
  const Rect icon{r.x + 6 * s, r.y + (r.h - kIcon * s) / 2, kIcon * s, kIcon * s};
  if (earned)
    drawAchievementIcon(p, icon, s, tint, id);
  else
    drawLock(p, icon, s, tint);
  const float x = r.x + kTextX * s, width = r.w - (kTextX + 8) * s, mid = r.y + r.h / 2;
  lineOfText(p, achievementTitle(id), {x, mid - 15 * s}, kTitleSize * s, width, s,
             (earned ? kEarnedTitle : kLockedTitle) * tint);
  if (!counted)
    lineOfText(p, achievementGoal(id), {x, mid + 15 * s}, kLineSize * s, width, s,
               (earned ? kEarnedLine : kLockedLine) * tint);
}

void playClick(World& e) {
  if (MainMenu* menu = e.find<MainMenu>()) menu->PlayButtonSound();
}

/// A control that cannot be pressed until the page says its achievement is earned.
Button& lockedButton(World& e, GameObject& o) {
  Button& b = o.add<Button>();
  b.setInteractable(false);
  b.onClick([&e] { playClick(e); });
  return b;
}

/// Where card `id` stands held sideways: three to a row under the header.
Vec2 gridSpot(int id) {
  const int col = id % kColumns, row = id / kColumns;
  return {kSide + float(col) * (kSlotWidth + kGapX) + kSlotWidth / 2,
          -(kGridTop + float(row) * (kSlotHeight + kGapY) + kSlotHeight / 2)};
}

/// Upright, the cards in one column from the top of the page's window down, scrolled by a drag
/// (and a fling, which glides on and slows), the wheel, and a screenful at a time by the arrows
/// under it; the cards not wholly inside the window are put away.
class CardColumn final : public Behaviour {
 public:
  std::array<Ref<GameObject>, ads::kAchievements> plates;
  Ref<GameObject> arrows, page;
  /// The arrows, each pressable only while there is more that way.
  Ref<Button> upArrow, downArrow;
  /// The cards scrolled past, in cards (a fraction while a drag or a fling is under way).
  float offset = 0;
  /// A fling's speed, cards a second; it slows by this much a second, as a share of itself.
  float speed = 0;
  static constexpr float kFlingFade = 3.5f;

  /// The cards the window holds on this screen.
  int rows() const {
    const float h = float(engine().screenHeight()) / UiRect::scaleFor(engine().screenWidth(), engine().screenHeight());
    return std::clamp(int((h - kUprightTop - kUprightFoot) / (kSlotHeight + kGapY)), 1, ads::kAchievements);
  }
  void scroll(float by) { offset = std::clamp(offset + by, 0.0f, float(std::max(0, ads::kAchievements - rows()))); }
  void up() {
    speed = 0;
    scroll(-float(std::max(1, rows() - 1)));
  }
  void down() {
    speed = 0;
    scroll(float(std::max(1, rows() - 1)));
  }

  void onFrame() override {
    const bool upright = uprightScreen(engine());
    if (upright && page && page->activeInHierarchy()) follow();
    scroll(0);
    for (int id = 0; id < ads::kAchievements; ++id) {
      GameObject* plate = plates[size_t(id)].get();
      if (!plate) continue;
      UiRect* r = plate->get<UiRect>();
      if (!upright) {
        r->setSize({kSlotWidth, kSlotHeight});
        r->setAnchor({0, 1});
        plate->transform().setLocalPosition(gridSpot(id));
        plate->setActive(true);
        continue;
      }
      const float row = float(id) - offset;
      r->setSize({kColumnWidth, kSlotHeight});
      r->setAnchor({0.5f, 1});
      plate->transform().setLocalPosition(Vec2{0, -(kUprightTop + row * (kSlotHeight + kGapY) + kSlotHeight / 2)});
      plate->setActive(row > -0.01f && row < float(rows()) - 0.99f);
    }
    if (GameObject* a = arrows.get()) a->setActive(upright && rows() < ads::kAchievements);
    if (Button* b = upArrow.get()) b->setInteractable(offset > 0.01f);
    if (Button* b = downArrow.get()) b->setInteractable(offset < float(ads::kAchievements - rows()) - 0.01f);
  }

 private:
  /// A finger or the mouse held in the column moves it with them; let go, it glides on.
  void follow() {
    const int sw = engine().screenWidth(), sh = engine().screenHeight();
    const float s = UiRect::scaleFor(sw, sh), card = (kSlotHeight + kGapY) * s;
    const Rect window{0, kUprightTop * s, float(sw), float(sh) - (kUprightTop + kUprightFoot) * s};
    bool held = false;
    float moved = 0;
    for (const UiSystem::Drag& d : UiSystem::of(engine()).drags())
      if (window.contains(d.start)) {
        held = true;
        moved += d.moved.y;
      }
    const float dt = float(clock().realDeltaTime());
    if (held) {
      // Dragged up, the later cards come into view.
      scroll(-moved / card);
      if (dt > 0) speed = 0.6f * speed + 0.4f * (-moved / card / dt);
    } else if (speed != 0) {
      scroll(speed * dt);
      speed *= std::exp(-kFlingFade * dt);
      if (std::fabs(speed) < 0.3f) speed = 0;
    }
    // A wheel step is a card.
    if (const float steps = UiSystem::of(engine()).wheelSteps(); steps != 0) {
      scroll(-steps);
      speed = 0;
    }
  }
};

/// The scrolling arrows under the column: a screenful up, a screenful down.
void buildArrows(World& e, GameObject& page, CardColumn& column) {
  GameObject& row = group(e, &page, "achievements-arrows");
  const char* names[] = {"achievements-up", "achievements-down"};
  for (int i = 0; i < 2; ++i) {
    GameObject& b = button(e, &row, names[i], i == 0 ? "\xE2\x96\xB2 UP" : "\xE2\x96\xBC DOWN", {300, 100}, {0.5f, 0},
                           {i == 0 ? -170.0f : 170.0f, 75}, kGreyButton);
    onClick(b, column, i == 0 ? &CardColumn::up : &CardColumn::down);
    (i == 0 ? column.upArrow : column.downArrow) = Ref<Button>(b.get<Button>());
  }
  column.arrows = ref(row);
  row.setActive(false);
  for (const char* key : {"Page Up", "Page Down"})
    UiSystem::of(e).bindKey(key, key[5] == 'U' ? "achievements-up" : "achievements-down");
}

void buildCard(World& e, GameObject& block, AchievementsMenu& menu, CardColumn& column, int id) {
  const std::string n = std::to_string(id);

  GameObject& plate = element(e, &block, "achievement-bg-" + n, {kSlotWidth, kSlotHeight}, {0, 1}, gridSpot(id));
  column.plates[size_t(id)] = ref(plate);
  Button& back = lockedButton(e, plate);
  plate.add<UiShape>([&back](Painter& p, Rect r, float s, Color) {
    paint::roundedRect(p, r, (kCorner + 3) * s, back.interactable() ? kEarnedPlate : kLockedPlate);
  });

  // The card stands on its plate, which shows as a rim and a deeper base below it.
  // It takes the touches of the whole plate.
  GameObject& card = stretch(element(e, &plate, "achievement-" + n, {0, 0}, {0.5f, 0.5f}, {0, 0}));
  Button& face = lockedButton(e, card);
  const Counter* counter = counterOf(id);
  card.add<UiShape>([&face, id, counted = counter != nullptr](Painter& p, Rect r, float s, Color) {
    drawCard(p, {r.x + 4 * s, r.y + 3 * s, r.w - 8 * s, r.h - 10 * s}, s, Color{}, id, face.interactable(), counted);
  });
  menu.buttonList[size_t(id)] = face;
  menu.backgroundList[size_t(id)] = back;
  if (!counter) return;

  GameObject& count = element(e, &card, counter->name, {400 - kTextX - 8, 28}, {0, 0.5f}, {kTextX, -15});
  count.get<UiRect>()->setPivot({0, 0.5f});
  LabelStyle style;
  style.size = kLineSize;
  menu.*(counter->field) = count.add<CountLabel>(counter->goal, style, &face);
}

/// The title, and the earned count at the top right with the last achievement's crown.
void buildHeader(World& e, GameObject& block, AchievementsMenu& menu) {
  // Upright, the title stands under the way back and the earned count under the title.
  GameObject& title =
      label(e, &block, "achievements-title", "ACHIEVEMENTS", {560, 72}, {0.5f, 1}, {0, -56}, big(56, palette::kGold));
  placeUpright(e, title, {{440, 72}, {1, 1}, {-240, -kAchievementsBackDrop}});
  GameObject& earned = element(e, &block, "achievements-earned", {330, 70}, {1, 1}, {-kSide - 165, -56});
  placeUpright(e, earned, {{330, 62}, {0.5f, 1}, {0, -262}});
  PanelStyle pill;
  pill.top = Color::hex(0x2b3560);
  pill.bottom = Color::hex(0x161c38);
  pill.cornerRadius = 35;
  pill.outline = palette::kInk;
  pill.outlineWidth = 3;
  pill.shadow = Color(0, 0, 0, 0.35f);
  earned.add<UiPanel>(pill);
  earned.add<UiShape>([](Painter& p, Rect r, float s, Color tint) {
    drawAchievementIcon(p, {r.x + 9 * s, r.y + (r.h - 52 * s) / 2, 52 * s, 52 * s}, s, tint, 20);
  });
  GameObject& count = element(e, &earned, "kingCounter", {330 - 76 - 16, 44}, {0, 0.5f}, {76, 0});
  count.get<UiRect>()->setPivot({0, 0.5f});
  LabelStyle style;
  style.size = 34;
  style.color = palette::kWhite;
  menu.kingCounter = count.add<CountLabel>(" / 21 earned", style, nullptr);
}

}  // namespace

GameObject& buildAchievementsPage(World& e, GameObject& canvas) {
  GameObject& page = group(e, &canvas, "achievements-page");
  // Its cards fill the bottom of the screen: notifications come in at the top while it shows.
  page.setTag(kCardsAtTopTag);
  // Its own object, live from the scene's start: the page reads the store and the book when the
  // menu is loaded, not when it is first opened.
  AchievementsMenu& menu = e.create("AchievementsMenu").add<AchievementsMenu>();
  // Laid out in a 1280 x 720 block in the middle: on wider or taller screens the rest is sky.
  GameObject& block =
      element(e, &page, "achievements-block", {kReferenceWidth, kReferenceHeight}, {0.5f, 0.5f}, {0, 0});
  placeUpright(e, block, {{0, 0}, {0, 0}, {0, 0}, {1, 1}});
  buildHeader(e, block, menu);
  CardColumn& column = menu.gameObject().add<CardColumn>();
  column.page = ref(page);
  for (int id = 0; id < ads::kAchievements; ++id) buildCard(e, block, menu, column, id);
  buildArrows(e, page, column);
  return page;
}

}  // namespace ka::content
