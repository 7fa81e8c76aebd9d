// The match scene "Boxing": the match set-up and every object it arranges, the arenas, the floor,
// the camera, and the two punch controls.

#include "arenas/arenas.h"
#include "book/book.h"
#include "boxing/boxing.h"
#include "boxing/screen.h"
#include "core/comfort.h"
#include "match/hud_controller.h"
#include "menus/forever_canvas.h"
#include "platform/engine/camera.h"
#include "platform/engine/sound.h"
#include "platform/engine/world.h"
#include "platform/physics/physics.h"
#include "presentation/main_camera.h"
#include "presentation/view_fit.h"
#include "rigs/fighters.h"
#include "rigs/layers.h"

namespace ka::content {

namespace {

/// Where the fighters stand at the start, 16 apart: just outside the nearness of 15.
constexpr float kStartX = 8;
/// Invisible walls keep the fighters in the arena.
constexpr float kWallX = 42;

// Sets gravity and the layer table, then creates the scene's objects, storing in hud a reference
// to each one the controller needs. The controller must therefore exist before this is called.
void buildWorld(World& e, HUDController& hud) {
  e.physics().setGravity({0, rigNumbers().gravity});
  layers::applyMatchTable(e.physics());

  // All four arenas are built here; nothing at this point picks which one a match uses.
  hud.forestLevel = ref(buildArena(e, ArenaKind::Forest, "forestLevel"));
  hud.bakuLevel = ref(buildArena(e, ArenaKind::City, "bakuLevel"));
  hud.snowLevel = ref(buildArena(e, ArenaKind::Snow, "snowLevel"));
  hud.rioLevel = ref(buildArena(e, ArenaKind::Beach, "rioLevel"));

  GameObject& floor = e.create("floor");
  floor.setLayer(layers::kGround);
  // Centred at -5 and 10 tall, the box has its top at y = 0, the height of both start positions.
  // Its width of 2 * 42 + 20 = 104 reaches 52 to each side, beyond the walls' outer faces at 46.
  floor.transform().setPosition(Vec2{0, -5});
  ColliderDef mat = ColliderDef::box({2 * kWallX + 20, 10});
  mat.friction = 0.9f;
  floor.add<Collider>(mat);
  for (float x : {-kWallX, kWallX}) {
    GameObject& wall = e.create("wall");
    wall.setLayer(layers::kGround);
    // The centre is pushed out by half the wall's thickness, so the inner face lies exactly at
    // kWallX: centre 44, 4 thick, face at 42. Standing 80 tall around y = 30, it spans -10 to 70
    // and leaves no gap at the floor.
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
  cam.add<ViewFit>();

  GameObject& bulletPosition = e.create("bulletPosition");
  bulletPosition.transform().setPosition(Vec2{0, 30});
  hud.bulletPosition = ref(bulletPosition);
}

/// The twelve fighters, by the character table's own names.
void setFighterTemplates(HUDController& hud) {
  // Pointers to members let one loop fill every template field. A new character needs a row here
  // with both of its fields, or those fields are left unset by this function.
  struct Slot {
    Character character;
    Template HUDController::*red;
    Template HUDController::*blue;
  };
  // The table names fields, not a particular controller, so a single static copy serves each scene
  // that is built.
  static const Slot kSlots[] = {
      {Character::StreetBoxer, &HUDController::leftStreetBoxerPrefab, &HUDController::rightStreetBoxerPrefab},
      {Character::Footballer, &HUDController::leftFootballerPrefab, &HUDController::rightFootballerPrefab},
      {Character::Girl, &HUDController::leftGirlPrefab, &HUDController::rightGirlPrefab},
      {Character::LatinaGirl, &HUDController::leftLatinaGirlPrefab, &HUDController::rightLatinaGirlPrefab},
      {Character::Santa, &HUDController::leftSanta, &HUDController::rightSanta},
      {Character::Brazilian, &HUDController::leftBrazilian, &HUDController::rightBrazilian},
  };
  for (const Slot& slot : kSlots) {
    // Left fields take the red side and right fields the blue; a swapped pair in the table would
    // still compile. The member access slot.red binds before .*, so no brackets are needed.
    hud.*slot.red = fighterTemplate(slot.character, Side::Red);
    hud.*slot.blue = fighterTemplate(slot.character, Side::Blue);
  }
}

}  // namespace

void buildBoxing(World& e, const std::string& storePage) {
  state::loadComfort(e.store());
  addAchievementBook(e);
  addForeverCanvas(e);
  GameObject& setup = e.create("HUDController");
  HUDController& hud = setup.add<HUDController>();
  hud.storePage = storePage;
  buildWorld(e, hud);
  setFighterTemplates(hud);
  buildMatchScreen(e, hud);
}

}  // namespace ka::content
