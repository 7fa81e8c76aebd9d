#include "menus/main_stage.h"

#include <algorithm>

#include "art/palette.h"
#include "art/ui_kit.h"
#include "core/game_state.h"
#include "menus/main_menu.h"
#include "menus/menu_strip.h"
#include "platform/engine/shape.h"
#include "platform/engine/world.h"
#include "platform/ui/ui.h"

namespace ka::content {

namespace {

// A still fighter at full size, red facing +x: how far it reaches behind, in front and up.
constexpr float kBack = 4.0f, kFront = 6.5f, kTall = 17.5f;
// Reference units of the main page: the lowest the title's subtitle reaches and the highest the
// buttons under it reach, upright and held sideways (from the page's layout).
constexpr float kUprightTop = 440, kUprightBottom = 650;
// The ring's half width as built, before it is scaled to the pair.
constexpr float kRingHalf = 21;

/// Places the pair and their ring for the screen's shape: held sideways one on each side of the
/// button column, upright face to face in the band between the subtitle and the buttons.
class MainStage final : public Behaviour {
 public:
  Ref<GameObject> page, red, blue, ring;
  void onFrame() override {
    const bool shown = page && page->activeInHierarchy();
    for (const Ref<GameObject>* o : {&red, &blue, &ring})
      if (GameObject* g = o->get(); g && g->activeSelf() != shown) g->setActive(shown);
    if (!shown) return;
    const Rect v = menuView(engine(), MainMenu::kMainHeight);
    const int sw = engine().screenWidth(), sh = engine().screenHeight();
    const float perRef = UiRect::scaleFor(sw, sh) / (float(sh) / v.h);  // world units a reference unit
    float scale = 0.9f, apart = std::min(16.0f, v.w / 2 - kBack - 0.5f), feet = v.y + 2.5f;
    if (uprightScreen(engine())) {
      const float top = v.y + v.h - kUprightTop * perRef, bottom = v.y + kUprightBottom * perRef;
      scale = std::clamp((top - bottom - 1.5f) / kTall, 0.2f, 1.0f);
      scale = std::min(scale, (v.w / 2 - 0.4f) / (kBack + kFront + 0.3f));
      apart = (kFront + 0.3f) * scale;
      feet = bottom + 1.0f;
    }
    place(red, {-apart, feet}, scale);
    place(blue, {apart, feet}, scale);
    if (GameObject* r = ring.get()) {
      r->transform().setPosition(Vec2{0, feet});
      const float k = (apart + (kBack + 1) * scale) / kRingHalf;
      r->transform().setLocalScale(Vec3{k, k, 1});
    }
  }

 private:
  static void place(const Ref<GameObject>& o, Vec2 at, float scale) {
    if (GameObject* g = o.get()) {
      g->transform().setPosition(at);
      g->transform().setLocalScale(Vec3{scale, scale, 1});
    }
  }
};

/// The pair's floor, the menu ring's canvas and apron in small, scaled to the pair.
GameObject& buildRing(World& e) {
  GameObject& ring = e.create("main-ring");
  Shape& s = ring.add<Shape>();
  s.setSortOrder(-3);
  const float w = kRingHalf;
  s.add(ShapePart::polygon({{-w, 0}, {w, 0}, {w + 1.5f, -2.2f}, {-w - 1.5f, -2.2f}}, Color::hex(0x2d56a8),
                           palette::kInk, 0.12f)
            .gradient(Color::hex(0x1c3672)));
  s.add(ShapePart::box({2 * w, 0.6f}, {0, 0.3f}, Color::hex(0xe9e4d4), palette::kInk, 0.08f));
  return ring;
}

/// A preview of the chosen character for a side, tagged apart from the character select's own.
GameObject* spawnPreview(World& e, const std::array<Template, 6>& templates, int id, Side side) {
  const int kept = id >= 1 && id <= 6 ? id : 1;
  const Template& t = templates[size_t(kept - 1)];
  if (!t) return nullptr;
  GameObject& o = e.spawn(t, Vec3{0, MainMenu::kMainHeight, 0}, 0);
  o.setTag(side == Side::Red ? "MainPageLeft" : "MainPageRight");
  return &o;
}

}  // namespace

void buildMainStage(World& e, GameObject& mainPage, const CharacterPreviews& previews) {
  MainStage& stage = e.create("main-stage").add<MainStage>();
  stage.page = ref(mainPage);
  if (GameObject* r = spawnPreview(e, previews.left, state::HUDController::LeftCharacterId, Side::Red))
    stage.red = ref(*r);
  if (GameObject* b = spawnPreview(e, previews.right, state::HUDController::RightCharacterId, Side::Blue))
    stage.blue = ref(*b);
  stage.ring = ref(buildRing(e));
}

}  // namespace ka::content
