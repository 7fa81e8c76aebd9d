// The page stands over the menu's ring: the two previews on its floor, red left and blue right,
// each with its corner's caption over the head, its arrows on the outer side and its name under
// the feet, and the fight button top right. The previews are world objects and the
// controls screen elements, so a small behaviour keeps the two together on every screen shape:
// it spaces the previews by the width of the view, scales them down where two full-size fighters
// would not fit side by side (a phone held upright), and pins each side's controls to its preview.

#include "menus/character_select_page.h"

#include <algorithm>

#include "art/ui_kit.h"
#include "core/game_state.h"
#include "menus/character_select_menu.h"
#include "menus/main_menu.h"
#include "menus/menu_strip.h"
#include "platform/engine/camera.h"
#include "platform/engine/world.h"
#include "platform/ui/ui.h"

namespace ka::content {

namespace {

// A still fighter in the root's frame, red facing +x, at full size: how far it reaches behind
// (round bottom and back glove), in front (the guard's glove) and up (hair and hats included).
constexpr float kFigureBack = 4.0f, kFigureFront = 6.5f, kFigureHeight = 17.5f;
// The previews' distance from the middle where the view is wide enough, inside the posts (20).
constexpr float kApart = 14;
// Reference units: the arrows' size, their gap to the figure, the name's drop under the floor.
constexpr float kArrow = 96, kArrowGap = 12, kNameDrop = 36, kCaptionRise = 34;
// Upright, reference units: kept clear under the lower preview's feet (the fight button and
// the name under them) and over the upper one's caption (the way back), and what a slot holds
// besides its figure (caption over it, name and trait under it).
constexpr float kUprightFoot = 300, kUprightHead = 150, kUprightSlotExtra = 200;

/// One corner's controls, all placed from one element pinned to the preview's feet.
struct SideUi {
  UiRect* column = nullptr;
  Transform* up = nullptr;
  Transform* down = nullptr;
  Transform* caption = nullptr;
  Label* captionText = nullptr;
  Label* name = nullptr;
  Label* trait = nullptr;
};

/// Keeps the previews and their controls fitted to the screen and the names and captions up to
/// date with the choice.
class CharacterStage final : public Behaviour {
 public:
  CharacterSelectMenu* menu = nullptr;
  SideUi red, blue;
  std::array<std::string, 6> redNames, blueNames, redTraits, blueTraits;

  void onFrame() override;

 private:
  /// The view of the page, as the menu camera frames it once it has glided there.
  Rect view() const;
  void place(Side s, SideUi& ui, const Rect& view, Vec2 feet, float scale, bool beside);
  /// Upright: one preview over the other, red on top, each with its arrows at its sides.
  void stack(const Rect& view);
};

Rect CharacterStage::view() const { return menuView(engine(), MainMenu::kCharacterSelectHeight); }

void CharacterStage::onFrame() {
  if (!menu) return;
  const Rect v = view();
  // Apart by the width of the view, up to kApart; where the gloves in guard would then meet, the
  // figures shrink until a small gap is left between them.
  if (v.h > v.w) {
    stack(v);
  } else {
    const float apart = std::min(kApart, v.w / 4);
    const float scale = std::min(1.0f, (apart - 0.3f) / kFigureFront);
    place(Side::Red, red, v, {-apart, kMenuRingFloor}, scale, false);
    place(Side::Blue, blue, v, {apart, kMenuRingFloor}, scale, false);
  }
  const bool computer = state::HUDController::SetComputerAi;
  red.captionText->setText(computer ? "CPU" : "RED");
  blue.captionText->setText(computer ? "YOU" : "BLUE");
  const auto nameOf = [](const std::array<std::string, 6>& names, int32_t id, const std::string& old) {
    return id >= 1 && id <= 6 ? names[size_t(id - 1)] : old;
  };
  red.name->setText(nameOf(redNames, menu->leftId, red.name->text()));
  blue.name->setText(nameOf(blueNames, menu->rightId, blue.name->text()));
  red.trait->setText(nameOf(redTraits, menu->leftId, red.trait->text()));
  blue.trait->setText(nameOf(blueTraits, menu->rightId, blue.trait->text()));
}

void CharacterStage::stack(const Rect& v) {
  const int sw = engine().screenWidth(), sh = engine().screenHeight();
  const float perUnit = (float(sh) / v.h) / UiRect::scaleFor(sw, sh);  // reference units a world unit
  const float refHeight = v.h * perUnit, refWidth = v.w * perUnit;
  const float slot = (refHeight - kUprightFoot - kUprightHead) / 2;
  // As tall as a slot leaves room for, and narrow enough for an arrow at each side.
  const float tall = (slot - kUprightSlotExtra) / (kFigureHeight * perUnit);
  const float wide = (refWidth - 2 * (kArrow + 2 * kArrowGap)) / (2 * kFigureFront * perUnit);
  const float scale = std::clamp(std::min(tall, wide), 0.2f, 1.0f);
  const float low = v.y + kUprightFoot / perUnit;
  // Each figure's middle over the screen's middle: the guard reaches further than the back.
  const float shift = (kFigureBack - kFigureFront) / 2 * scale;
  place(Side::Blue, blue, v, {-shift, low}, scale, true);
  place(Side::Red, red, v, {shift, low + slot / perUnit}, scale, true);
}

void CharacterStage::place(Side s, SideUi& ui, const Rect& v, Vec2 feet, float scale, bool beside) {
  const bool isRed = s == Side::Red;
  const Ref<GameObject>& marker = isRed ? menu->leftPosition : menu->rightPosition;
  if (GameObject* m = marker.get()) m->transform().setPosition(feet);
  if (GameObject* preview = engine().findWithTag(isRed ? "Left" : "Right")) {
    preview->transform().setPosition(feet);
    preview->transform().setLocalScale(Vec3{scale, scale, 1});
  }
  // World units to reference units: pixels per unit over pixels per reference unit.
  const int sw = engine().screenWidth(), sh = engine().screenHeight();
  const float perUnit = (float(sh) / v.h) / UiRect::scaleFor(sw, sh);
  ui.column->setAnchor({(feet.x - v.x) / v.w, (feet.y - v.y) / v.h});
  const float out = isRed ? -1.0f : 1.0f;
  const float armsX = out * (kFigureBack * scale * perUnit + kArrowGap + kArrow / 2);
  const float middle = 0.45f * kFigureHeight * scale * perUnit;
  if (beside) {
    // Upright: the way up on the figure's left, the way down on its right, at its middle.
    const float reach = (kFigureBack + kFigureFront) / 2 * scale * perUnit + kArrowGap + kArrow / 2;
    const float centre = (isRed ? 1.0f : -1.0f) * (kFigureFront - kFigureBack) / 2 * scale * perUnit;
    ui.up->setLocalPosition(Vec2{centre - reach, middle});
    ui.down->setLocalPosition(Vec2{centre + reach, middle});
  } else {
    ui.up->setLocalPosition(Vec2{armsX, middle + kArrow / 2 + 8});
    ui.down->setLocalPosition(Vec2{armsX, middle - kArrow / 2 - 8});
  }
  ui.caption->setLocalPosition(Vec2{0, kFigureHeight * scale * perUnit + kCaptionRise});
}

/// An arrow of a corner's colour, pointing up or down.
GameObject& arrow(World& e, GameObject& column, const char* name, Side s, bool up, std::function<void()> op) {
  const Color c = palette::corner(s);
  GameObject& b = button(e, &column, name, "", {kArrow, kArrow}, {0.5f, 0.5f}, {0, 0},
                         buttonLook(c.shade(0.25f), c.shade(-0.3f), palette::kWhite));
  b.get<Button>()->onClick(std::move(op));
  GameObject& mark = stretch(element(e, &b, std::string(name) + "-mark", {0, 0}, {0.5f, 0.5f}, {0, 0}));
  mark.add<UiShape>([up](Painter& p, Rect r, float scale, Color tint) {
    const Vec2 c = r.center();
    const float w = 24 * scale, h = 20 * (up ? -scale : scale);  // pixels, y down
    const Vec2 tri[] = {{c.x, c.y + h}, {c.x + w, c.y - h}, {c.x - w, c.y - h}};
    paint::polygon(p, tri, palette::kWhite * tint);
    paint::outline(p, tri, 3 * scale, palette::kInk * tint);
  });
  return b;
}

SideUi buildSide(World& e, GameObject& page, Side s, CharacterSelectMenu& menu) {
  const bool isRed = s == Side::Red;
  SideUi ui;
  GameObject& column = element(e, &page, isRed ? "left-side" : "right-side", {0, 0}, {0.5f, 0.5f}, {0, 0});
  ui.column = column.get<UiRect>();
  using Op = void (CharacterSelectMenu::*)();
  const auto bind = [&menu](Op op) { return [&menu, op] { (menu.*op)(); }; };
  ui.up = &arrow(e, column, isRed ? "left-up" : "right-up", s, true,
                 bind(isRed ? &CharacterSelectMenu::LeftUp : &CharacterSelectMenu::RightUp))
               .transform();
  ui.down = &arrow(e, column, isRed ? "left-down" : "right-down", s, false,
                   bind(isRed ? &CharacterSelectMenu::LeftDown : &CharacterSelectMenu::RightDown))
                 .transform();
  GameObject& caption = label(e, &column, isRed ? "left-caption" : "right-caption", "", {260, 56}, {0.5f, 0.5f}, {0, 0},
                              big(46, palette::corner(s).shade(0.35f)));
  ui.caption = &caption.transform();
  sideMark(e, &caption, s, 30, {0.5f, 0.5f}, {isRed ? -96.0f : 96.0f, 0});
  ui.captionText = caption.get<Label>();
  LabelStyle name = big(30, palette::kWhite);
  GameObject& nameLabel =
      label(e, &column, isRed ? "left-name" : "right-name", "", {300, 40}, {0.5f, 0.5f}, {0, -kNameDrop}, name);
  ui.name = nameLabel.get<Label>();
  LabelStyle trait = big(22, palette::kGold);
  GameObject& traitLabel =
      label(e, &column, isRed ? "left-trait" : "right-trait", "", {300, 30}, {0.5f, 0.5f}, {0, -kNameDrop - 32}, trait);
  ui.trait = traitLabel.get<Label>();
  return ui;
}

/// The choice and its markers: world objects, live whichever page is on show.
CharacterSelectMenu& buildChoice(World& e, const CharacterPreviews& previews) {
  GameObject& host = e.create("character-select");
  CharacterSelectMenu& menu = host.add<CharacterSelectMenu>();
  GameObject& left = e.create("left-position", &host);
  left.transform().setPosition(Vec2{-kApart, kMenuRingFloor});
  GameObject& right = e.create("right-position", &host);
  right.transform().setPosition(Vec2{kApart, kMenuRingFloor});
  menu.leftPosition = Ref<GameObject>(&left);
  menu.rightPosition = Ref<GameObject>(&right);
  Template* lefts[] = {&menu.firstLeft,  &menu.secondLeft, &menu.thirdLeft,
                       &menu.fourthLeft, &menu.fifthLeft,  &menu.sixthLeft};
  Template* rights[] = {&menu.firstRight,  &menu.secondRight, &menu.thirdRight,
                        &menu.fourthRight, &menu.fifthRight,  &menu.sixthRight};
  for (size_t i = 0; i < 6; ++i) {
    *lefts[i] = previews.left[i];
    *rights[i] = previews.right[i];
  }
  // A return from a match finds the last choice of the run; the first run starts at 1 and 1.
  auto kept = [](int id) { return id >= 1 && id <= 6 ? id : 1; };
  menu.leftId = kept(state::HUDController::LeftCharacterId);
  menu.rightId = kept(state::HUDController::RightCharacterId);
  return menu;
}

}  // namespace

GameObject& buildCharacterSelectPage(World& e, GameObject& canvas, const CharacterPreviews& previews,
                                     std::function<void()> fight) {
  CharacterSelectMenu& menu = buildChoice(e, previews);
  GameObject& page = group(e, &canvas, "character-select-page");
  // After the choice on the same object, so it places what the choice has just spawned.
  CharacterStage& stage = menu.gameObject().add<CharacterStage>();
  stage.menu = &menu;
  stage.red = buildSide(e, page, Side::Red, menu);
  stage.blue = buildSide(e, page, Side::Blue, menu);
  stage.redNames = previews.names;
  stage.blueNames = previews.rightNames;
  stage.redTraits = previews.traits;
  stage.blueTraits = previews.rightTraits;
  // The way on stands opposite the way back, top right: the bottom middle is where achievement
  // cards come in, and the previews and their names fill the rest.
  GameObject& b = button(e, &page, "fight", "FIGHT!", {280, kTouchMin}, {1, 1}, {-165, -64}, kGoldButton);
  // Upright, under the previews, where a thumb reaches.
  placeUpright(e, b, {{420, 120}, {0.5f, 0}, {0, 110}});
  b.get<Button>()->onClick(std::move(fight));
  return page;
}

}  // namespace ka::content
