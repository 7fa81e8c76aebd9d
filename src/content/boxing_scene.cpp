// The match scene "Boxing": the match set-up and every object it arranges, the arenas, the floor,
// the camera, and the two punch controls.

#include "content/arenas.h"
#include "content/fighters.h"
#include "content/layers.h"
#include "content/notifications.h"
#include "content/scenes.h"
#include "content/sounds.h"
#include "content/ui_kit.h"
#include "control/blue_button.h"
#include "control/red_button.h"
#include "match/hud_controller.h"
#include "platform/camera.h"
#include "platform/sound.h"
#include "presentation/main_camera.h"

namespace ka::content {

namespace {

/// Where the fighters stand at the start, 16 apart: just outside the nearness of 15.
constexpr float kStartX = 8;
/// Invisible walls keep the fighters in the arena.
constexpr float kWallX = 42;

Ref<GameObject> ref(GameObject& o) { return Ref<GameObject>(&o); }


}  // namespace

void buildMatchScreen(Engine& e, HUDController& hud);

namespace {

// Sets up physics first, then the objects, and hands the controller a reference to the ones it
// arranges. All four arenas are built, so showing another needs no building.
void buildWorld(Engine& e, HUDController& hud) {
  e.physics().setGravity({0, rigNumbers().gravity});
  layers::applyMatchTable(e.physics());

  hud.forestLevel = ref(buildArena(e, ArenaKind::Forest, "forestLevel"));
  hud.bakuLevel = ref(buildArena(e, ArenaKind::City, "bakuLevel"));
  hud.snowLevel = ref(buildArena(e, ArenaKind::Snow, "snowLevel"));
  hud.rioLevel = ref(buildArena(e, ArenaKind::Beach, "rioLevel"));

  GameObject& floor = e.create("floor");
  floor.setLayer(layers::kGround);
  // Centre -5 and height 10 put the top at y = 0, the line on which the arenas draw their ground.
  floor.transform().setPosition(Vec2{0, -5});
  // 104 wide, so it reaches 52 each way and runs on beneath both walls.
  ColliderDef mat = ColliderDef::box({2 * kWallX + 20, 10});
  mat.friction = 0.9f;
  floor.add<Collider>(mat);
  for (float x : {-kWallX, kWallX}) {
    GameObject& wall = e.create("wall");
    wall.setLayer(layers::kGround);
    // The extra 2 is half the wall's thickness, so its inner face stands exactly at 42. At 80 high
    // around y = 30 it spans -10 to 70, starting below the floor's top and leaving no gap there.
    wall.transform().setPosition(Vec2{x + (x < 0 ? -2.0f : 2.0f), 30});
    wall.add<Collider>(ColliderDef::box({4, 80}));
  }

  GameObject& left = e.create("StartPositionForLeft");
  left.transform().setPosition(Vec2{-kStartX, 0});
  hud.StartPositionForLeft = ref(left);
  GameObject& right = e.create("StartPositionForRight");
  right.transform().setPosition(Vec2{kStartX, 0});
  hud.StartPositionForRight = ref(right);

  // What the camera follows when a fighter is missing.
  GameObject& point = e.create("Point");
  point.setTag("Point");
  point.transform().setPosition(Vec2{0, 9});

  GameObject& cam = e.create("MainCamera");
  cam.setTag("MainCamera");
  cam.transform().setPosition(Vec3{0, 9, -10});
  Camera& camera = cam.add<Camera>();
  camera.setOrthographicSize(17);
  camera.setBackground(Color::hex(0x10162a));
  cam.add<SoundEmitter>();
  cam.add<MainCamera>();

  GameObject& bulletPosition = e.create("bulletPosition");
  // A resting place only: ResultLayout moves it over the winner, or between the heads on a draw,
  // once a winner screen shows.
  bulletPosition.transform().setPosition(Vec2{0, 30});
  hud.bulletPosition = ref(bulletPosition);

  // The twelve fighters, by the character table's own names.
  hud.leftStreetBoxerPrefab = fighterTemplate(Character::StreetBoxer, Corner::Red);
  hud.leftFootballerPrefab = fighterTemplate(Character::Footballer, Corner::Red);
  hud.leftGirlPrefab = fighterTemplate(Character::Girl, Corner::Red);
  hud.leftLatinaGirlPrefab = fighterTemplate(Character::LatinaGirl, Corner::Red);
  hud.leftSanta = fighterTemplate(Character::Santa, Corner::Red);
  hud.leftBrazilian = fighterTemplate(Character::Brazilian, Corner::Red);
  // Left fields take the red corner and right fields the blue one, the same pairing by which
  // aimConfetti reads the left head as red's.
  hud.rightStreetBoxerPrefab = fighterTemplate(Character::StreetBoxer, Corner::Blue);
  hud.rightFootballerPrefab = fighterTemplate(Character::Footballer, Corner::Blue);
  hud.rightGirlPrefab = fighterTemplate(Character::Girl, Corner::Blue);
  hud.rightLatinaGirlPrefab = fighterTemplate(Character::LatinaGirl, Corner::Blue);
  hud.rightSanta = fighterTemplate(Character::Santa, Corner::Blue);
  hud.rightBrazilian = fighterTemplate(Character::Brazilian, Corner::Blue);
}

}  // namespace

// Objects made earlier run their behaviours earlier, so the order of these calls matters: the book
// and the canvas, the controller, the world, then the screen. The controller has to exist before
// the last two builders, which write into its fields.
void buildBoxing(Engine& e) {
  addAchievementBook(e);
  addForeverCanvas(e);
  GameObject& setup = e.create("HUDController");
  HUDController& hud = setup.add<HUDController>();
  buildWorld(e, hud);
  buildMatchScreen(e, hud);
}

}  // namespace ka::content
