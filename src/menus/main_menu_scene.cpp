// The first scene: the title over a ring, the choice of players and match, and the way in. It brings
// the achievement book and the forever canvas, so both exist from the first scene on.

#include <vector>

#include "art/ui_kit.h"
#include "book/book.h"
#include "core/game_state.h"
#include "menus/forever_canvas.h"
#include "menus/main_menu.h"
#include "platform/camera.h"
#include "platform/world.h"

namespace ka::content {

namespace {

using palette::kInk;
using state::MenuChoice;

/// The ring the title stands over: canvas floor, corner posts in the two corner colours, ropes.
void buildRing(World& e) {
  GameObject& cam = e.create("MenuCamera");
  cam.setTag("MainCamera");
  cam.transform().setPosition(Vec2{0, 6});
  Camera& camera = cam.add<Camera>();
  camera.setOrthographicSize(10);
  camera.setBackground(Color::hex(0x141b33));

  GameObject& lights = e.create("spotlights");
  lights.transform().setLocalPosition(Vec3{0, 0, 5});
  lights.add<Shape>()
      .add(ShapePart::polygon({{-4, 16}, {4, 16}, {11, 0}, {-11, 0}}, Color(1, 0.95f, 0.8f, 0.10f))
               .gradient(Color(1, 0.95f, 0.8f, 0.02f)))
      .setSortOrder(-5);

  GameObject& ring = e.create("ring");
  Shape& s = ring.add<Shape>();
  s.add(ShapePart::polygon({{-14, 0}, {14, 0}, {16, -2}, {-16, -2}}, Color::hex(0x2d56a8), kInk, 0.1f)
            .gradient(Color::hex(0x1c3672)));
  s.add(ShapePart::box({28, 0.5f}, {0, 0.25f}, Color::hex(0xe9e4d4), kInk, 0.08f));
  for (float x : {-13.0f, 13.0f}) {
    const Color post = palette::corner(x < 0 ? Side::Red : Side::Blue);
    s.add(ShapePart::box({0.8f, 6.5f}, {x, 3.5f}, post.shade(0.2f), kInk, 0.1f).gradient(post.shade(-0.3f)));
  }
  for (float y : {2.2f, 3.7f, 5.2f})
    s.add(ShapePart::line({{-13, y}, {13, y}}, 0.22f, Color::hex(0xf3efe6)));
}

void fight(World& e) {
  static const char* const kModes[] = {"crazy", "kick", "real"};
  auto character = [](int id) { return id >= 1 && id <= 6 ? id : 0; };
  // Characters keep what the game state holds; the first run has none yet.
  const int red = character(state::HUDController::LeftCharacterId);
  const int blue = character(state::HUDController::RightCharacterId);
  state::chooseMatch(kModes[MenuChoice::mode], MenuChoice::onePlayer, red ? red : 1, blue ? blue : 2);
  e.loadScene("Boxing");
}

/// Lights the chosen buttons and dims the others.
class ChoiceLights : public Behaviour {
 public:
  struct Light {
    Ref<UiRect> rect;
    bool (*chosen)();
  };
  std::vector<Light> lights;
  void onFrame() override {
    for (const Light& l : lights)
      if (UiRect* r = l.rect.get()) r->setTint(l.chosen() ? Color(1, 1, 1, 1) : Color(0.55f, 0.55f, 0.6f, 0.9f));
  }
};

}  // namespace

void buildMainMenu(World& e) {
  addAchievementBook(e);
  addForeverCanvas(e);
  buildRing(e);

  GameObject& ui = e.create("MenuCanvas");
  ui.add<UiRect>(Vec2{0, 0}).setAnchors({0, 0}, {1, 1});
  LabelStyle title;
  title.size = 120;
  title.color = palette::kGold;
  title.outline = Color::hex(0x3a1d00);
  title.outlineWidth = 6;
  label(e, &ui, "title", "KNOCKABOUT", {1100, 140}, {0.5f, 1}, {0, -150}, title);
  LabelStyle sub;
  sub.size = 36;
  sub.color = palette::kText;
  label(e, &ui, "subtitle", "Rag-doll boxing for two", {900, 50}, {0.5f, 1}, {0, -245}, sub);

  // Who plays and which match, then the fight.
  ChoiceLights& lights = ui.add<ChoiceLights>();
  ButtonLook pick;
  pick.top = Color::hex(0x6fb6ff);
  pick.bottom = Color::hex(0x2f6fd1);
  pick.text = Color::hex(0x06203f);
  pick.textSize = 30;
  auto choice = [&](const char* name, const char* caption, float x, float y, void (*set)(), bool (*chosen)()) {
    GameObject& o = button(e, &ui, name, caption, {250, 74}, {0.5f, 0}, {x, y}, pick);
    o.get<Button>()->onClick(set);
    lights.lights.push_back({Ref<UiRect>(o.get<UiRect>()), chosen});
  };
  choice("one-player", "1 PLAYER", -135, 405, [] { MenuChoice::onePlayer = true; }, [] { return MenuChoice::onePlayer; });
  choice("two-player", "2 PLAYERS", 135, 405, [] { MenuChoice::onePlayer = false; }, [] { return !MenuChoice::onePlayer; });
  choice("crazy", "CRAZY", -270, 295, [] { MenuChoice::mode = MenuChoice::Crazy; }, [] { return MenuChoice::mode == MenuChoice::Crazy; });
  choice("kick", "KICK", 0, 295, [] { MenuChoice::mode = MenuChoice::Kick; }, [] { return MenuChoice::mode == MenuChoice::Kick; });
  choice("real", "REAL", 270, 295, [] { MenuChoice::mode = MenuChoice::Real; }, [] { return MenuChoice::mode == MenuChoice::Real; });

  ButtonLook look;
  look.textSize = 54;
  look.corner = 28;
  GameObject& b = button(e, &ui, "fight", "FIGHT!", {360, 130}, {0.5f, 0}, {0, 150}, look);
  b.get<Button>()->onClick([&e] { fight(e); });
  e.ui().bindKey("Return", "fight");
  e.ui().bindKey("Space", "fight");
  e.ui().bindKey("pad0:a", "fight");
}

}  // namespace ka::content
