// The match screen: the punch pads, the clock and points of timed matches, the lives, rounds and
// stamina bars of real mode, pause and slow motion, the pause panel, the winner screens, the
// referee, the info panel, the rate prompt, and the hit burst. Everything is laid out on the
// 1280 x 720 reference screen and reads on a phone held sideways.

#include <cmath>

#include "achievements/ads.h"
#include "content/notifications.h"
#include "content/scenes.h"
#include "content/settings.h"
#include "content/sounds.h"
#include "content/ui_kit.h"
#include "control/blue_button.h"
#include "control/red_button.h"
#include "control/tiredness_bar.h"
#include "fighter/limb_controller.h"
#include "fighter/leg_controller.h"
#include "match/hud_controller.h"
#include "match/real_mode.h"
#include "match/referee.h"
#include "match/timer_mode.h"
#include "platform/anim.h"
#include "platform/sound.h"
#include "content/effects.h"
#include "presentation/destroy_boom.h"
#include "presentation/sound_effects.h"

namespace ka::content {

namespace {

constexpr Color kInk = Color::hex(0x15121a);
constexpr Color kRedCorner = Color::hex(0xe0312b);
constexpr Color kBlueCorner = Color::hex(0x2f6fe0);

Ref<GameObject> ref(GameObject& o) { return Ref<GameObject>(&o); }

GameObject& stretch(GameObject& o) {
  o.get<UiRect>()->setAnchors({0, 0}, {1, 1});
  return o;
}

LabelStyle big(float size, Color c, TextAlign align = TextAlign::Center) {
  LabelStyle s;
  s.size = size;
  s.color = c;
  s.align = align;
  s.outline = kInk;
  s.outlineWidth = size / 14;
  return s;
}

ButtonLook look(Color top, Color bottom, Color text, float size = 34) {
  ButtonLook b;
  b.top = top;
  b.bottom = bottom;
  b.text = text;
  b.textSize = size;
  return b;
}
const ButtonLook kGold = look(Color::hex(0xffd54a), Color::hex(0xf29a1d), Color::hex(0x3a1d00));
const ButtonLook kGrey = look(Color::hex(0xe3e8f0), Color::hex(0x98a3b5), Color::hex(0x1b2230), 30);
const ButtonLook kGreen = look(Color::hex(0x8ee07a), Color::hex(0x3c9a3a), Color::hex(0x0c2a0a));

/// A half of the screen that punches while a finger, the mouse or a key holds it. The visible part
/// is a glove in the bottom corner; the whole half is the touch area.
GameObject& punchPad(Engine& e, GameObject* parent, const char* name, bool left) {
  GameObject& o = e.create(name, parent);
  UiRect& r = o.add<UiRect>(Vec2{0, 0});
  r.setAnchors({left ? 0.0f : 0.5f, 0}, {left ? 0.5f : 1.0f, 1});
  const Color glove = left ? kRedCorner : kBlueCorner;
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

/// A panel over the match: it stops touches from reaching the punch pads under it.
GameObject& panel(Engine& e, GameObject* parent, const char* name, Vec2 size, Vec2 at, Color top, Color bottom) {
  GameObject& o = element(e, parent, name, size, {0.5f, 0.5f}, at);
  // Hidden until asked for, so a freshly loaded scene never flashes a screen before its set-up.
  o.setActive(false);
  PanelStyle style;
  style.top = top;
  style.bottom = bottom;
  style.cornerRadius = 28;
  style.outline = kInk;
  style.outlineWidth = 5;
  style.shadow = Color(0, 0, 0, 0.45f);
  style.shadowOffset = {0, -10};
  o.add<UiPanel>(style);
  o.get<UiRect>()->setBlocksInput(true);
  return o;
}

GameObject& darkPanel(Engine& e, GameObject* parent, const char* name, Vec2 size, Vec2 at) {
  return panel(e, parent, name, size, at, Color::hex(0x2b3560).withAlpha(0.96f), Color::hex(0x161c38).withAlpha(0.96f));
}

/// Calls a HUD operation when a control is clicked.
void onClick(GameObject& control, HUDController& hud, void (HUDController::*op)()) {
  Ref<HUDController> h(&hud);
  control.get<Button>()->onClick([h, op] {
    if (HUDController* p = h.get()) (p->*op)();
  });
}

/// A life icon: a small heart in the corner's colour.
GameObject& lifeIcon(Engine& e, GameObject* parent, const char* name, Vec2 anchor, Vec2 at, Color c) {
  GameObject& o = element(e, parent, name, {44, 40}, anchor, at);
  o.add<UiShape>([c](Painter& p, Rect r, float s, Color tint) {
    const Vec2 m = r.center();
    const float k = r.w / 2;
    std::vector<Vec2> heart;
    for (int i = 0; i < 32; ++i) {
      const float t = float(i) / 32 * 2 * kPi;
      heart.push_back({m.x + k * 0.06f * 16 * std::pow(std::sin(t), 3.0f),
                       m.y - k * 0.06f * (13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t))});
    }
    paint::polygonGradient(p, heart, c.shade(0.35f) * tint, c.shade(-0.25f) * tint);
    paint::outline(p, heart, 2.5f * s, kInk * tint);
  });
  return o;
}

/// A stamina bar: a dark frame with the bar inside, growing from the fighter's own edge.
GameObject& staminaBar(Engine& e, GameObject* parent, const char* name, bool left, StaminaBar*& behaviour) {
  GameObject& frame = element(e, parent, name, {380, 30}, {left ? 0.0f : 1.0f, 1}, {left ? 250.0f : -250.0f, -112});
  frame.add<UiPanel>(PanelStyle{Color::hex(0x1b1f2e), Color::hex(0x2c3246), 12, kInk, 3});
  GameObject& bar = element(e, &frame, "tirednessBar", {-8, -8}, {0.5f, 0.5f}, {0, 0});
  UiRect& r = *bar.get<UiRect>();
  r.setAnchors({0, 0}, {1, 1});
  r.setPivot({left ? 0.0f : 1.0f, 0.5f});
  r.setTint(Color::bytes(0, 255, 0));
  bar.transform().setLocalPosition(Vec2{left ? 4.0f : -4.0f, 0});
  bar.transform().setLocalScale({0, 1, 1});
  bar.add<UiPanel>(PanelStyle{Color(1, 1, 1, 1), Color(0.8f, 0.8f, 0.8f, 1), 9});
  frame.add<SoundEmitter>(sounds::exhausted());
  StaminaBar& b = left ? static_cast<StaminaBar&>(frame.add<TirednessBarLeft>())
                       : static_cast<StaminaBar&>(frame.add<TirednessBarRight>());
  b.tirednessBar = ref(bar);
  behaviour = &b;
  LabelStyle tag = big(22, Color::hex(0xe8ecf5), left ? TextAlign::Left : TextAlign::Right);
  label(e, &frame, std::string(name) + "-caption", "STAMINA", {200, 26}, {left ? 0.0f : 1.0f, 0},
        {left ? 100.0f : -100.0f, -18}, tag);
  return frame;
}

/// The referee: a striped shirt that drops in from the top while he is wanted, with his count.
void buildReferee(Engine& e, GameObject& ui, HUDController& hud) {
  GameObject& referee = element(e, &ui, "Referee", {0, 0}, {0.5f, 0.5f}, {0, 0});
  stretch(referee);
  referee.add<RefereeAnim>();
  GameObject& figure = element(e, &referee, "referee-figure", {230, 250}, {0.5f, 1}, {0, 300});
  figure.add<UiShape>([](Painter& p, Rect r, float s, Color tint) {
    const Vec2 c = r.center();
    // Shirt with black and white stripes, a head, a whistle, and a raised hand with fingers.
    const Rect shirt{c.x - 70 * s, c.y - 10 * s, 140 * s, 130 * s};
    paint::roundedRect(p, shirt, 26 * s, Color::hex(0xf4f4f4) * tint);
    for (int i = 0; i < 4; ++i)
      paint::rect(p, {shirt.x + (14 + i * 32) * s, shirt.y + 6 * s, 14 * s, shirt.h - 12 * s}, Color::hex(0x1b1b1b) * tint);
    paint::roundedRectOutline(p, shirt, 26 * s, 4 * s, kInk * tint);
    paint::circleShaded(p, {c.x, c.y - 55 * s}, 46 * s, Color::hex(0xf6d3b8) * tint, Color::hex(0xd9a47e) * tint);
    paint::ring(p, {c.x, c.y - 55 * s}, 46 * s, 4 * s, kInk * tint);
    paint::circle(p, {c.x - 16 * s, c.y - 62 * s}, 6 * s, kInk * tint);
    paint::circle(p, {c.x + 16 * s, c.y - 62 * s}, 6 * s, kInk * tint);
    paint::circle(p, {c.x, c.y - 30 * s}, 11 * s, Color::hex(0xc0c6cf) * tint);
    paint::line(p, {c.x + 70 * s, c.y + 10 * s}, {c.x + 110 * s, c.y - 70 * s}, 22 * s, Color::hex(0x1b1b1b) * tint);
    paint::circleShaded(p, {c.x + 112 * s, c.y - 82 * s}, 20 * s, Color::hex(0xf6d3b8) * tint, Color::hex(0xd9a47e) * tint);
  });
  GameObject& count = element(e, &figure, "referee-count", {160, 110}, {0.5f, 0}, {0, -70});
  count.add<Label>("", big(96, Color::hex(0xffe14a)));
  count.add<SoundEmitter>(sounds::whistle());
  count.add<RefereeText>();
  // The count label stays active into the scene's first frame, so its set-up (which stops any
  // count) runs at the start and not at his first appearance, where it would cancel the count the
  // referee has just begun. The animator hides it at the end of that frame.
  // Drops in over a quarter second while "Show" stands; the count shows while he is in.
  Ref<GameObject> countRef(&count);
  figure.add<Animator>(
      [countRef](Animator& a, float dt) {
        const bool showing = a.getBool("Show");
        Vec3 p = a.transform().localPosition();
        const float target = showing ? -150.0f : 300.0f;
        const float step = 1800 * std::max(dt, 1.0f / 240);
        p.y = std::abs(target - p.y) <= step ? target : p.y + (target > p.y ? step : -step);
        a.transform().setLocalPosition(p);
        if (GameObject* c = countRef.get(); c && c->activeSelf() != showing) c->setActive(showing);
      },
      /*realTime=*/false);
  hud.Referee = ref(referee);
}

/// Confetti for a winner: a burst of particles that removes itself when done.
Template confettiTemplate() {
  return [](Engine& e) -> GameObject& {
    GameObject& o = e.create("bullet");
    ParticleDef d;
    d.count = 60;
    d.lifetime = 2.2f;
    d.speedMin = 8;
    d.speedMax = 22;
    d.direction = -90;
    d.spreadDegrees = 120;
    d.gravity = {0, -12};
    d.sizeStart = 0.5f;
    d.sizeEnd = 0.3f;
    d.colorStart = Color::hex(0xffd54a);
    d.colorEnd = Color::hex(0x2f6fe0, 0.6f);
    d.seed = 5;
    o.add<ParticleEffect>(d).setSortOrder(30);
    o.add<DestroyFinishedParticle>();
    return o;
  };
}

/// Shows its object only in one kind of match. The winner screens are shared: in real mode they
/// need their own titles, in timed matches the result labels say who won and how.
class ModeOnly : public Behaviour {
 public:
  explicit ModeOnly(bool realMode) : realMode_(realMode) {}
  void onStart() override { gameObject().setActive(realMode_ != ads::crazyMode); }

 private:
  bool realMode_;
};

/// A winner screen: its title, the result labels, and the ways on.
GameObject& winnerScreen(Engine& e, GameObject& ui, HUDController& hud, const char* name, const char* title, Color c,
                         bool draw) {
  GameObject& s = panel(e, &ui, name, {720, 380}, {0, 40}, c.shade(0.15f).withAlpha(0.97f), c.shade(-0.45f).withAlpha(0.97f));
  if (!draw) {
    label(e, &s, std::string(name) + "-title", title, {680, 110}, {0.5f, 1}, {0, -80}, big(84, Color::hex(0xffffff)))
        .add<ModeOnly>(true);
    GameObject& f = label(e, &s, "fatality", "", {680, 50}, {0.5f, 1}, {0, -160}, big(36, Color::hex(0xffe14a)));
    f.add<FatalityScreenText>();
    f.add<ModeOnly>(false);
  }
  GameObject& again = button(e, &s, "rematch", "REMATCH", {250, 90}, {0.5f, 0}, {-140, 80}, kGold);
  onClick(again, hud, &HUDController::RematchLevel);
  GameObject& menu = button(e, &s, "menu", "MENU", {250, 90}, {0.5f, 0}, {140, 80}, kGrey);
  onClick(menu, hud, &HUDController::LoadLevel);
  GameObject& cheer = button(e, &s, "cheer", "\xE2\x98\x85", {76, 76}, {1, 1}, {-54, -54}, kGreen);
  onClick(cheer, hud, &HUDController::Shoot);
  GameObject& rate = button(e, &s, "rate-open", "RATE", {120, 60}, {0, 1}, {80, -46}, kGrey);
  onClick(rate, hud, &HUDController::ShowRatePromoText);
  return s;
}

}  // namespace

void buildMatchScreen(Engine& e, HUDController& hud) {
  GameObject& ui = stretch(element(e, nullptr, "MatchCanvas", {0, 0}, {0.5f, 0.5f}, {0, 0}));
  hud.gameObject().add<SoundEmitter>(sounds::click());

  const Settings settings = loadSettings(e.store().folder());
  hud.storeHost = settings.storeHost;
  hud.appId = settings.appId;

  // ---- The fighters' controls. The red behaviour does not sit under LeftButton, which a
  //      one-player game hides: the computer opponent must keep running. ----
  GameObject& leftGroup = stretch(element(e, &ui, "LeftButton", {0, 0}, {0.5f, 0.5f}, {0, 0}));
  GameObject& rightGroup = stretch(element(e, &ui, "RightButton", {0, 0}, {0.5f, 0.5f}, {0, 0}));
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
  GameObject& blueControl = e.create("BlueControl");
  blueControl.add<SoundEmitter>();
  BlueButton& blue = blueControl.add<BlueButton>();
  for (int i = 0; i < 4; ++i) {
    red.ad.push_back(sounds::punch(i));
    blue.ad.push_back(sounds::punch(i));
  }
  Ref<RedButton> redRef(&red);
  Ref<BlueButton> blueRef(&blue);
  redPad.get<Button>()->onPress([redRef] { if (redRef) redRef->PunchButton(); });
  redPad.get<Button>()->onRelease([redRef] { if (redRef) redRef->PunchButtonUp(); });
  bluePad.get<Button>()->onPress([blueRef] { if (blueRef) blueRef->PunchButton(); });
  bluePad.get<Button>()->onRelease([blueRef] { if (blueRef) blueRef->PunchButtonUp(); });

  hud.bullet = confettiTemplate();

  // ---- Crazy and kick mode: the clock and the points. TimerMode sits in its group, so the other
  //      mode never runs it. ----
  GameObject& timed = stretch(element(e, &ui, "TimeModeUI", {0, 0}, {0.5f, 0.5f}, {0, 0}));
  hud.TimeModeUI = ref(timed);
  GameObject& clockBack = element(e, &timed, "clock-back", {150, 96}, {0.5f, 1}, {0, -58});
  clockBack.add<UiPanel>(PanelStyle{Color::hex(0x20283f).withAlpha(0.85f), Color::hex(0x10141f).withAlpha(0.85f), 22, kInk, 4});
  GameObject& clockLabel = label(e, &clockBack, "clock", "30", {150, 96}, {0.5f, 0.5f}, {0, 0}, big(68, Color::hex(0xffffff)));
  clockLabel.add<TimerMode>();
  GameObject& redPoints = label(e, &timed, "red-points", "0", {160, 96}, {0.5f, 1}, {-180, -58}, big(76, kRedCorner.shade(0.25f)));
  redPoints.add<RedKickScore>();
  GameObject& bluePoints = label(e, &timed, "blue-points", "0", {160, 96}, {0.5f, 1}, {180, -58}, big(76, kBlueCorner.shade(0.3f)));
  bluePoints.add<BlueKickScore>();

  // ---- Real mode: lives, round wins, round labels, stamina bars. ----
  GameObject& realUi = stretch(element(e, &ui, "RealModeUI", {0, 0}, {0.5f, 0.5f}, {0, 0}));
  hud.RealModeUI = ref(realUi);
  RealMode& lives = e.create("RealMode", &realUi).add<RealMode>();
  lives.leftLifeOne = ref(lifeIcon(e, &realUi, "red-life-1", {0, 1}, {60, -56}, kRedCorner));
  lives.leftLifeTwo = ref(lifeIcon(e, &realUi, "red-life-2", {0, 1}, {112, -56}, kRedCorner));
  lives.leftLifeThree = ref(lifeIcon(e, &realUi, "red-life-3", {0, 1}, {164, -56}, kRedCorner));
  lives.rightLifeOne = ref(lifeIcon(e, &realUi, "blue-life-1", {1, 1}, {-60, -56}, kBlueCorner));
  lives.rightLifeTwo = ref(lifeIcon(e, &realUi, "blue-life-2", {1, 1}, {-112, -56}, kBlueCorner));
  lives.rightLifeThree = ref(lifeIcon(e, &realUi, "blue-life-3", {1, 1}, {-164, -56}, kBlueCorner));
  label(e, &realUi, "red-rounds", "0", {90, 80}, {0, 1}, {240, -56}, big(64, kRedCorner.shade(0.25f)))
      .add<RealModeTextRed>();
  label(e, &realUi, "blue-rounds", "0", {90, 80}, {1, 1}, {-240, -56}, big(64, kBlueCorner.shade(0.3f)))
      .add<RealModeTextBlue>();
  GameObject& round = label(e, &realUi, "round", "", {360, 60}, {0.5f, 1}, {0, -52}, big(44, Color::hex(0xffffff)));
  round.add<RoundText>();
  // The big announcement in the middle of the screen fades after a moment.
  GameObject& round2 = label(e, &realUi, "round2", "", {900, 160}, {0.5f, 0.5f}, {0, 0}, big(130, Color::hex(0xffe14a)));
  round2.add<RoundText2>();
  round2.add<Animator>([](Animator& a, float) {
    const float alpha = std::clamp(2.2f - a.time(), 0.0f, 1.0f);
    if (UiRect* r = a.gameObject().get<UiRect>()) r->setTint(Color(1, 1, 1, alpha));
  });
  StaminaBar* leftBar = nullptr;
  StaminaBar* rightBar = nullptr;
  hud.TirednessBarLeft = ref(staminaBar(e, &ui, "TirednessBarLeft", true, leftBar));
  hud.TirednessBarRight = ref(staminaBar(e, &ui, "TirednessBarRight", false, rightBar));

  // ---- Pause and slow motion, one pair for each kind of match: top right in timed matches, under
  //      the round label in real mode, where the lives and stamina take the corners. ----
  for (bool realMode : {false, true}) {
    GameObject& pause = realMode ? button(e, &ui, "pause", "II", {96, 80}, {0.5f, 1}, {64, -138}, kGrey)
                                 : button(e, &ui, "pause", "II", {96, 80}, {1, 1}, {-72, -60}, kGrey);
    onClick(pause, hud, &HUDController::EnablePauseMenu);
    GameObject& slow = button(e, &pause, "slow", "SLOW", {120, 64}, {0, 0.5f}, {-74, 0}, kGrey);
    slow.get<UiRect>()->setAnchor({0, 0.5f});
    onClick(slow, hud, &HUDController::Slow);
    (realMode ? hud.pauseButtonRealMode : hud.pauseButton) = ref(pause);
  }
  hud.pauseButtonChild = Ref<Button>(hud.pauseButton->get<Button>());

  GameObject& top = stretch(element(e, &ui, "topFrame", {0, 0}, {0.5f, 0.5f}, {0, 0}));
  top.get<UiRect>()->setAnchors({0, 1}, {1, 1});
  top.get<UiRect>()->setSize({0, 50});
  top.add<UiPanel>(PanelStyle{Color(0, 0, 0, 0.6f), Color(0, 0, 0, 0.6f), 0});
  GameObject& bottom = stretch(element(e, &ui, "bottomFrame", {0, 0}, {0.5f, 0.5f}, {0, 0}));
  bottom.get<UiRect>()->setAnchors({0, 0}, {1, 0});
  bottom.get<UiRect>()->setSize({0, 50});
  bottom.add<UiPanel>(PanelStyle{Color(0, 0, 0, 0.6f), Color(0, 0, 0, 0.6f), 0});
  hud.topFrame = ref(top);
  hud.bottomFrame = ref(bottom);

  buildReferee(e, ui, hud);

  // ---- The winner screens, and the result label of timed matches, which must run while the
  //      result is due (after the clock, before the winner screen shows). ----
  hud.TimeModeWhoIsWin = ref(winnerScreen(e, ui, hud, "TimeModeWhoIsWin", "RED WINS!", kRedCorner, false));
  hud.TimeModeWhoIsWinBlue = ref(winnerScreen(e, ui, hud, "TimeModeWhoIsWinBlue", "BLUE WINS!", kBlueCorner, false));
  hud.TimeModeWhoIsWinEqual =
      ref(winnerScreen(e, ui, hud, "TimeModeWhoIsWinEqual", "DRAW", Color::hex(0x8a6ad8), true));
  // Where the winner screens' titles stand.
  label(e, &ui, "winner", "", {700, 110}, {0.5f, 0.5f}, {0, 150}, big(84, Color::hex(0xffffff))).add<WinnerText>();

  // ---- The pause panel. ----
  GameObject& pauseMenu = darkPanel(e, &ui, "PauseMenu", {640, 500}, {0, 0});
  hud.PauseMenu = ref(pauseMenu);
  label(e, &pauseMenu, "paused-title", "PAUSED", {600, 90}, {0.5f, 1}, {0, -70}, big(72, Color::hex(0xffffff)));
  GameObject& resume = button(e, &pauseMenu, "resume", "RESUME", {300, 96}, {0.5f, 1}, {0, -180}, kGreen);
  onClick(resume, hud, &HUDController::PlayButtonPauseMenu);
  GameObject& sound = button(e, &pauseMenu, "sound", "SOUND", {200, 76}, {0.5f, 0.5f}, {-110, -40}, kGrey);
  onClick(sound, hud, &HUDController::setSoundEnable);
  GameObject& music = button(e, &pauseMenu, "music", "MUSIC", {200, 76}, {0.5f, 0.5f}, {110, -40}, kGrey);
  onClick(music, hud, &HUDController::setMusicEnable);
  hud.soundButton = Ref<Button>(sound.get<Button>());
  hud.musicButton = Ref<Button>(music.get<Button>());
  // While a switch is off its button is dead; this cover over it switches it back on.
  for (auto [host, name, op] : {std::tuple{&sound, "sound-off", &HUDController::setSoundEnable},
                                std::tuple{&music, "music-off", &HUDController::setMusicEnable}}) {
    GameObject& cover = stretch(element(e, host, name, {0, 0}, {0.5f, 0.5f}, {0, 0}));
    cover.add<UiPanel>(PanelStyle{Color(0.1f, 0.1f, 0.12f, 0.65f), Color(0.1f, 0.1f, 0.12f, 0.65f), 18});
    cover.add<UiShape>([](Painter& p, Rect r, float s, Color tint) {
      paint::line(p, {r.x + 16 * s, r.y + r.h - 14 * s}, {r.x + r.w - 16 * s, r.y + 14 * s}, 6 * s,
                  Color::hex(0xe0312b) * tint);
    });
    cover.add<Button>();
    onClick(cover, hud, op);
    cover.setActive(false);
    (host == &sound ? hud.soundButtonAlpha : hud.musicButtonAlpha) = ref(cover);
  }
  GameObject& rematch = button(e, &pauseMenu, "rematch", "REMATCH", {200, 76}, {0.5f, 0}, {-110, 70}, kGold);
  onClick(rematch, hud, &HUDController::RematchLevel);
  GameObject& menu = button(e, &pauseMenu, "menu", "MENU", {200, 76}, {0.5f, 0}, {110, 70}, kGrey);
  onClick(menu, hud, &HUDController::LoadLevel);
  GameObject& info = button(e, &pauseMenu, "info", "?", {64, 64}, {1, 1}, {-50, -50}, kGrey);
  onClick(info, hud, &HUDController::setInfoEnable);

  // ---- Info, no-ads note and the rate prompt. ----
  GameObject& infoMenu = darkPanel(e, &ui, "InfoMenu", {900, 540}, {0, 0});
  hud.InfoMenu = ref(infoMenu);
  label(e, &infoMenu, "info-title", "HOW TO PLAY", {860, 80}, {0.5f, 1}, {0, -60}, big(60, Color::hex(0xffe14a)));
  const char* lines[] = {"Hold PUNCH to swing, let go to guard.", "Fists take turns; every punch hops you forward.",
                         "Land a glove on the head to score.", "Crazy: most points in 30 s. Kick: kicks score too.",
                         "Real: 3 lives a round, first to 2 rounds. Watch your stamina!"};
  for (int i = 0; i < 5; ++i)
    label(e, &infoMenu, "info-line", lines[i], {840, 44}, {0.5f, 1}, {0, -140.0f - i * 56}, big(30, Color::hex(0xe8ecf5)));
  GameObject& infoClose = button(e, &infoMenu, "info-close", "OK", {200, 76}, {0.5f, 0}, {-110, 60}, kGreen);
  onClick(infoClose, hud, &HUDController::setInfoDisable);
  GameObject& about = button(e, &infoMenu, "about", "ABOUT", {200, 76}, {0.5f, 0}, {110, 60}, kGrey);
  onClick(about, hud, &HUDController::ShowADBlock);

  GameObject& adBlock = darkPanel(e, &ui, "ADBlock", {720, 360}, {0, 0});
  hud.ADBlock = ref(adBlock);
  label(e, &adBlock, "adblock-title", "NO ADS, NO TRACKING", {680, 80}, {0.5f, 1}, {0, -70}, big(52, Color::hex(0x8ee07a)));
  label(e, &adBlock, "adblock-line", "Just two fighters and a ring.", {680, 50}, {0.5f, 1}, {0, -150}, big(32, Color::hex(0xe8ecf5)));
  GameObject& adClose = button(e, &adBlock, "adblock-close", "OK", {200, 76}, {0.5f, 0}, {0, 60}, kGreen);
  onClick(adClose, hud, &HUDController::HideADBlock);

  GameObject& rate = darkPanel(e, &ui, "RatePromoText", {720, 360}, {0, 0});
  hud.RatePromoText = ref(rate);
  label(e, &rate, "rate-title", "ENJOYING THE FIGHT?", {680, 80}, {0.5f, 1}, {0, -70}, big(52, Color::hex(0xffe14a)));
  label(e, &rate, "rate-line", "A rating helps a small studio a lot.", {680, 50}, {0.5f, 1}, {0, -150}, big(32, Color::hex(0xe8ecf5)));
  GameObject& rateNow = button(e, &rate, "rate", "RATE", {200, 76}, {0.5f, 0}, {-110, 60}, kGold);
  onClick(rateNow, hud, &HUDController::OnRateButtonClick);
  GameObject& later = button(e, &rate, "rate-later", "LATER", {200, 76}, {0.5f, 0}, {110, 60}, kGrey);
  onClick(later, hud, &HUDController::HideRatePromoText);

  // ---- The sounds of the match. ----
  GameObject& whistle = e.create("Audio");
  whistle.add<SoundEmitter>(sounds::whistle());
  whistle.add<Audio>();
  GameObject& bell = e.create("Arena");
  bell.add<SoundEmitter>(sounds::bell());
  bell.add<Arena>();

  // ---- Keys. ----
  UiSystem& input = e.ui();
  for (const char* key : {"Right Shift", "Return", "Keypad Enter", "L", "pad0:a", "pad0:righttrigger"})
    input.bindKey(key, "blue-punch");
  for (const char* key : {"Left Shift", "A", "pad1:a", "pad1:righttrigger"}) input.bindKey(key, "red-punch");
  for (const char* key : {"Escape", "P", "pad0:start", "pad1:start"}) {
    input.bindKey(key, "pause");
    input.bindKey(key, "resume");
  }
  input.bindKey("S", "slow");
}

}  // namespace ka::content
