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

constexpr Color kInk = Color::hex(0x15121a);
/// Where the fighters stand at the start, 16 apart: just outside the nearness of 15.
constexpr float kStartX = 8;
/// Invisible walls keep the fighters in the arena.
constexpr float kWallX = 42;

Ref<GameObject> ref(GameObject& o) { return Ref<GameObject>(&o); }

/// A half of the screen that punches while a finger, the mouse or a key holds it. The visible part
/// is a glove in the bottom corner; the whole half is the touch area.
GameObject& punchPad(Engine& e, GameObject* parent, const char* name, bool left) {
  GameObject& o = e.create(name, parent);
  UiRect& r = o.add<UiRect>(Vec2{0, 0});
  r.setAnchors({left ? 0.0f : 0.5f, 0}, {left ? 0.5f : 1.0f, 1});
  const Color glove = left ? Color::hex(0xe0312b) : Color::hex(0x2f6fe0);
  o.add<UiShape>([left, glove](Painter& p, Rect rect, float s, Color tint) {
    const float radius = 62 * s;
    const Vec2 c{left ? rect.x + 110 * s : rect.x + rect.w - 110 * s, rect.y + rect.h - 110 * s};
    paint::circle(p, c + Vec2{0, 5 * s}, radius, Color(0, 0, 0, 0.3f * tint.a));
    paint::circleShaded(p, c, radius, (glove.shade(0.4f) * tint).withAlpha(0.85f * tint.a),
                        (glove.shade(-0.2f) * tint).withAlpha(0.85f * tint.a));
    paint::ring(p, c, radius, 4 * s, (kInk * tint).withAlpha(0.8f * tint.a));
    p.text("PUNCH", c, 26 * s, Color(1, 1, 1, tint.a), TextAlign::Center);
  });
  o.add<Button>();
  return o;
}

/// A plain panel for the screens a later part of the match fills; hidden by the set-up.
GameObject& panel(Engine& e, GameObject* parent, const char* name, Vec2 size, Vec2 anchor, Vec2 at, const char* text) {
  GameObject& o = element(e, parent, name, size, anchor, at);
  PanelStyle style;
  style.top = Color::hex(0x2b3560).withAlpha(0.92f);
  style.bottom = Color::hex(0x161c38).withAlpha(0.92f);
  style.cornerRadius = 24;
  style.outline = kInk;
  style.outlineWidth = 4;
  o.add<UiPanel>(style);
  o.get<UiRect>()->setBlocksInput(true);
  if (text && *text) {
    LabelStyle ls;
    ls.size = 56;
    label(e, &o, std::string(name) + "-title", text, {size.x - 40, 80}, {0.5f, 1}, {0, -70}, ls);
  }
  return o;
}

void buildWorld(Engine& e, HUDController& hud) {
  e.physics().setGravity({0, rigNumbers().gravity});
  layers::applyMatchTable(e.physics());

  hud.forestLevel = ref(buildArena(e, ArenaKind::Forest, "forestLevel"));
  hud.bakuLevel = ref(buildArena(e, ArenaKind::City, "bakuLevel"));
  hud.snowLevel = ref(buildArena(e, ArenaKind::Snow, "snowLevel"));
  hud.rioLevel = ref(buildArena(e, ArenaKind::Beach, "rioLevel"));

  GameObject& floor = e.create("floor");
  floor.setLayer(layers::kGround);
  floor.transform().setPosition(Vec2{0, -5});
  ColliderDef mat = ColliderDef::box({2 * kWallX + 20, 10});
  mat.friction = 0.9f;
  floor.add<Collider>(mat);
  for (float x : {-kWallX, kWallX}) {
    GameObject& wall = e.create("wall");
    wall.setLayer(layers::kGround);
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
  bulletPosition.transform().setPosition(Vec2{0, 30});
  hud.bulletPosition = ref(bulletPosition);

  // The twelve fighters, by the character table's own names.
  hud.leftStreetBoxerPrefab = fighterTemplate(Character::StreetBoxer, Corner::Red);
  hud.leftFootballerPrefab = fighterTemplate(Character::Footballer, Corner::Red);
  hud.leftGirlPrefab = fighterTemplate(Character::Girl, Corner::Red);
  hud.leftLatinaGirlPrefab = fighterTemplate(Character::LatinaGirl, Corner::Red);
  hud.leftSanta = fighterTemplate(Character::Santa, Corner::Red);
  hud.leftBrazilian = fighterTemplate(Character::Brazilian, Corner::Red);
  hud.rightStreetBoxerPrefab = fighterTemplate(Character::StreetBoxer, Corner::Blue);
  hud.rightFootballerPrefab = fighterTemplate(Character::Footballer, Corner::Blue);
  hud.rightGirlPrefab = fighterTemplate(Character::Girl, Corner::Blue);
  hud.rightLatinaGirlPrefab = fighterTemplate(Character::LatinaGirl, Corner::Blue);
  hud.rightSanta = fighterTemplate(Character::Santa, Corner::Blue);
  hud.rightBrazilian = fighterTemplate(Character::Brazilian, Corner::Blue);
}

void punchSounds(PunchControl& c) {
  for (int i = 0; i < 4; ++i) c.ad.push_back(sounds::punch(i));
}

void buildInterface(Engine& e, HUDController& hud) {
  GameObject& ui = e.create("MatchCanvas");
  ui.add<UiRect>(Vec2{0, 0}).setAnchors({0, 0}, {1, 1});

  // The two fighters' controls. The red behaviour does not sit under LeftButton, which a
  // one-player game hides: the computer opponent must keep running.
  GameObject& leftGroup = element(e, &ui, "LeftButton", {0, 0}, {0.5f, 0.5f}, {0, 0});
  leftGroup.get<UiRect>()->setAnchors({0, 0}, {1, 1});
  GameObject& rightGroup = element(e, &ui, "RightButton", {0, 0}, {0.5f, 0.5f}, {0, 0});
  rightGroup.get<UiRect>()->setAnchors({0, 0}, {1, 1});
  GameObject& redPad = punchPad(e, &leftGroup, "red-punch", true);
  GameObject& bluePad = punchPad(e, &rightGroup, "blue-punch", false);
  hud.LeftButton = ref(leftGroup);
  hud.RightButton = ref(rightGroup);
  hud.bigButtonLeft = ref(redPad);
  hud.bigButtonRight = ref(bluePad);
  hud.redButton = Ref<Button>(redPad.get<Button>());
  hud.blueButton = Ref<Button>(bluePad.get<Button>());

  GameObject& redControl = e.create("RedControl");
  redControl.add<SoundEmitter>();
  RedButton& red = redControl.add<RedButton>();
  punchSounds(red);
  GameObject& blueControl = e.create("BlueControl");
  blueControl.add<SoundEmitter>();
  BlueButton& blue = blueControl.add<BlueButton>();
  punchSounds(blue);
  Ref<RedButton> redRef(&red);
  Ref<BlueButton> blueRef(&blue);
  redPad.get<Button>()->onPress([redRef] { if (redRef) redRef->PunchButton(); });
  redPad.get<Button>()->onRelease([redRef] { if (redRef) redRef->PunchButtonUp(); });
  bluePad.get<Button>()->onPress([blueRef] { if (blueRef) blueRef->PunchButton(); });
  bluePad.get<Button>()->onRelease([blueRef] { if (blueRef) blueRef->PunchButtonUp(); });

  UiSystem& input = e.ui();
  for (const char* key : {"Right Shift", "Return", "Keypad Enter", "L", "pad0:a", "pad0:righttrigger"})
    input.bindKey(key, "blue-punch");
  for (const char* key : {"Left Shift", "A", "pad1:a", "pad1:righttrigger"}) input.bindKey(key, "red-punch");

  // The pause buttons of the two kinds of match, top centre.
  ButtonLook grey;
  grey.top = Color::hex(0xe3e8f0);
  grey.bottom = Color::hex(0x98a3b5);
  grey.text = Color::hex(0x1b2230);
  grey.textSize = 30;
  GameObject& pauseCrazy = button(e, &ui, "pause", "II", {96, 80}, {0.5f, 1}, {0, -56}, grey);
  GameObject& pauseReal = button(e, &ui, "pause", "II", {96, 80}, {0.5f, 1}, {0, -56}, grey);
  hud.pauseButton = ref(pauseCrazy);
  hud.pauseButtonRealMode = ref(pauseReal);
  hud.pauseButtonChild = Ref<Button>(pauseCrazy.get<Button>());

  // The interface groups of each kind of match; their rules and labels come with the match rules.
  hud.TimeModeUI = ref(element(e, &ui, "TimeModeUI", {0, 0}, {0.5f, 0.5f}, {0, 0}));
  hud.RealModeUI = ref(element(e, &ui, "RealModeUI", {0, 0}, {0.5f, 0.5f}, {0, 0}));
  GameObject& barLeft = element(e, &ui, "TirednessBarLeft", {360, 26}, {0, 1}, {240, -40});
  barLeft.add<UiPanel>(PanelStyle{Color::hex(0x3fbf6f), Color::hex(0x2a8a4c), 10, kInk, 3});
  GameObject& barRight = element(e, &ui, "TirednessBarRight", {360, 26}, {1, 1}, {-240, -40});
  barRight.add<UiPanel>(PanelStyle{Color::hex(0x3fbf6f), Color::hex(0x2a8a4c), 10, kInk, 3});
  hud.TirednessBarLeft = ref(barLeft);
  hud.TirednessBarRight = ref(barRight);

  GameObject& topFrame = element(e, &ui, "topFrame", {0, 60}, {0.5f, 1}, {0, -30});
  topFrame.get<UiRect>()->setAnchors({0, 1}, {1, 1});
  GameObject& bottomFrame = element(e, &ui, "bottomFrame", {0, 60}, {0.5f, 0}, {0, 30});
  bottomFrame.get<UiRect>()->setAnchors({0, 0}, {1, 0});
  hud.topFrame = ref(topFrame);
  hud.bottomFrame = ref(bottomFrame);

  hud.Referee = ref(element(e, &ui, "Referee", {0, 0}, {0.5f, 0.5f}, {0, 0}));

  // Screens and panels filled by the match rules; plain until then.
  GameObject& pauseMenu = panel(e, &ui, "PauseMenu", {640, 460}, {0.5f, 0.5f}, {0, 0}, "PAUSED");
  hud.PauseMenu = ref(pauseMenu);
  GameObject& sound = button(e, &pauseMenu, "sound", "SOUND", {250, 80}, {0.5f, 0.5f}, {-140, 0});
  GameObject& music = button(e, &pauseMenu, "music", "MUSIC", {250, 80}, {0.5f, 0.5f}, {140, 0});
  hud.soundButton = Ref<Button>(sound.get<Button>());
  hud.musicButton = Ref<Button>(music.get<Button>());
  GameObject& soundOff = element(e, &sound, "soundButtonAlpha", {0, 0}, {0.5f, 0.5f}, {0, 0});
  soundOff.get<UiRect>()->setAnchors({0, 0}, {1, 1});
  soundOff.add<UiPanel>(PanelStyle{Color(0, 0, 0, 0.5f), Color(0, 0, 0, 0.5f), 18});
  GameObject& musicOff = element(e, &music, "musicButtonAlpha", {0, 0}, {0.5f, 0.5f}, {0, 0});
  musicOff.get<UiRect>()->setAnchors({0, 0}, {1, 1});
  musicOff.add<UiPanel>(PanelStyle{Color(0, 0, 0, 0.5f), Color(0, 0, 0, 0.5f), 18});
  soundOff.setActive(false);
  musicOff.setActive(false);
  hud.soundButtonAlpha = ref(soundOff);
  hud.musicButtonAlpha = ref(musicOff);

  hud.TimeModeWhoIsWin = ref(panel(e, &ui, "TimeModeWhoIsWin", {760, 420}, {0.5f, 0.5f}, {0, 40}, "RED WINS!"));
  hud.TimeModeWhoIsWinBlue = ref(panel(e, &ui, "TimeModeWhoIsWinBlue", {760, 420}, {0.5f, 0.5f}, {0, 40}, "BLUE WINS!"));
  hud.TimeModeWhoIsWinEqual = ref(panel(e, &ui, "TimeModeWhoIsWinEqual", {760, 420}, {0.5f, 0.5f}, {0, 40}, "DRAW"));
  hud.InfoMenu = ref(panel(e, &ui, "InfoMenu", {900, 520}, {0.5f, 0.5f}, {0, 0}, "HOW TO PLAY"));
  hud.ADBlock = ref(panel(e, &ui, "ADBlock", {700, 360}, {0.5f, 0.5f}, {0, 0}, ""));
  hud.RatePromoText = ref(panel(e, &ui, "RatePromoText", {700, 360}, {0.5f, 0.5f}, {0, 0}, "ENJOYING IT?"));
}

}  // namespace

void buildBoxing(Engine& e) {
  addAchievementBook(e);
  addForeverCanvas(e);
  GameObject& setup = e.create("HUDController");
  HUDController& hud = setup.add<HUDController>();
  buildWorld(e, hud);
  buildInterface(e, hud);
}

}  // namespace ka::content
