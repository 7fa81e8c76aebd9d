// The first scene: the title over a ring, and one button into a one-player crazy match. It brings
// the achievement book and the forever canvas, so both exist from the first scene on.

#include "achievements/ads.h"
#include "content/notifications.h"
#include "content/scenes.h"
#include "content/ui_kit.h"
#include "match/hud_controller.h"
#include "match/real_mode.h"
#include "platform/camera.h"

namespace ka::content {

namespace {

constexpr Color kInk = Color::hex(0x0d1220);

/// The ring the title stands over: canvas floor, corner posts in the two corner colours, ropes.
void buildRing(Engine& e) {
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
    const Color post = x < 0 ? Color::hex(0xd8342c) : Color::hex(0x2f6fd1);
    s.add(ShapePart::box({0.8f, 6.5f}, {x, 3.5f}, post.shade(0.2f), kInk, 0.1f).gradient(post.shade(-0.3f)));
  }
  for (float y : {2.2f, 3.7f, 5.2f})
    s.add(ShapePart::line({{-13, y}, {13, y}}, 0.22f, Color::hex(0xf3efe6)));
}

void fight(Engine& e) {
  // A one-player crazy match, as the menu's pages would set it up.
  ads::crazyMode = true;
  ads::kickBoxing = false;
  HUDController::SetComputerAi = true;
  if (HUDController::LeftCharacterId < 1 || HUDController::LeftCharacterId > 6) HUDController::LeftCharacterId = 1;
  if (HUDController::RightCharacterId < 1 || HUDController::RightCharacterId > 6) HUDController::RightCharacterId = 2;
  ads::resetRealModeScores = true;
  RoundText::roundCounter = 1;
  HUDController::reloaded = false;
  e.loadScene("Boxing");
}

}  // namespace

void buildMainMenu(Engine& e) {
  addAchievementBook(e);
  addForeverCanvas(e);
  buildRing(e);

  GameObject& ui = e.create("MenuCanvas");
  ui.add<UiRect>(Vec2{0, 0}).setAnchors({0, 0}, {1, 1});
  LabelStyle title;
  title.size = 120;
  title.color = Color::hex(0xffd54a);
  title.outline = Color::hex(0x3a1d00);
  title.outlineWidth = 6;
  label(e, &ui, "title", "KNOCKABOUT", {1100, 140}, {0.5f, 1}, {0, -150}, title);
  LabelStyle sub;
  sub.size = 36;
  sub.color = Color::hex(0xe8ecf5);
  label(e, &ui, "subtitle", "Rag-doll boxing for two", {900, 50}, {0.5f, 1}, {0, -245}, sub);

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
