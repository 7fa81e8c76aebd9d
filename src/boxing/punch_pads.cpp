// The punch pads: each half of the screen punches for its fighter while held, and the two punch
// controls that the pads, the keys and the computer opponent press.

#include "boxing/screen.h"

#include "art/sounds.h"
#include "control/blue_button.h"
#include "control/red_button.h"
#include "platform/engine/sound.h"
#include "platform/engine/world.h"
#include "platform/ui/ui.h"

namespace ka::content {

namespace {

using palette::kInk;

/// The glove a pad shows in the bottom corner of its half on a screen held sideways.
void cornerGlove(Painter& p, Rect rect, float s, Color tint, Color glove, bool left) {
  const float radius = 62 * s;
  const Vec2 c{left ? rect.x + 110 * s : rect.x + rect.w - 110 * s, rect.y + rect.h - 110 * s};
  paint::circle(p, c + Vec2{0, 5 * s}, radius, Color(0, 0, 0, 0.3f * tint.a));
  paint::circleShaded(p, c, radius, (glove.shade(0.4f) * tint).withAlpha(0.85f * tint.a),
                      (glove.shade(-0.2f) * tint).withAlpha(0.85f * tint.a));
  paint::ring(p, c, radius, 4 * s, (kInk * tint).withAlpha(0.8f * tint.a));
  p.text("PUNCH", c, 26 * s, Color(1, 1, 1, tint.a), TextAlign::Center);
  drawSideMark(p, c + Vec2{0, -34 * s}, 12 * s, left ? Side::Red : Side::Blue, tint);
}

/// On an upright phone the spare height holds a broad pad across each end, under each player's
/// thumbs when two hold the phone from its ends: red at the top, blue at the bottom.
void endPad(Painter& p, Rect rect, float s, Color tint, Color glove, bool top) {
  const float h = 240 * s, inset = 36 * s;
  const Rect band{rect.x + inset, top ? rect.y + 110 * s : rect.y + rect.h - h - 40 * s, rect.w - 2 * inset, h};
  paint::roundedRect(p, {band.x, band.y + 6 * s, band.w, band.h}, 40 * s, Color(0, 0, 0, 0.3f * tint.a));
  paint::roundedRectGradient(p, band, 40 * s, (glove.shade(0.35f) * tint).withAlpha(0.8f * tint.a),
                             (glove.shade(-0.2f) * tint).withAlpha(0.8f * tint.a));
  paint::roundedRectOutline(p, band, 40 * s, 4 * s, (kInk * tint).withAlpha(0.8f * tint.a));
  const Vec2 mid{band.x + band.w / 2, band.y + band.h / 2};
  // The top pad's player holds the phone from the other end: the word faces them.
  if (top)
    p.textUpsideDown("PUNCH", mid, 56 * s, Color(1, 1, 1, tint.a));
  else
    p.text("PUNCH", mid, 56 * s, Color(1, 1, 1, tint.a), TextAlign::Center);
  // The side's mark at both ends of the word.
  for (float dx : {-150.0f, 150.0f}) drawSideMark(p, mid + Vec2{dx * s, 0}, 22 * s, top ? Side::Red : Side::Blue, tint);
}

bool upright(const World& e) { return e.screenHeight() > e.screenWidth(); }

/// Half the height of the band between the pads of an upright screen, in reference units.
constexpr float kBandHalf = 62;

/// Where each pad's touch area lies for the screen's shape: the left and right halves of a
/// screen held sideways, the top and bottom halves of an upright one. A one-player game's blue
/// pad covers the whole screen and is left so.
class PadLayout : public Behaviour {
 public:
  explicit PadLayout(Side side) : side_(side) {}
  void onFrame() override {
    if (side_ == Side::Blue && state::HUDController::SetComputerAi) return;
    UiRect* r = gameObject().get<UiRect>();
    const bool red = side_ == Side::Red;
    // Upright, a band across the middle belongs to neither: pause and slow motion stand there.
    const float band = kBandHalf * UiRect::scaleFor(engine().screenWidth(), engine().screenHeight()) /
                       float(std::max(1, engine().screenHeight()));
    if (upright(engine()))
      r->setAnchors({0, red ? 0.5f + band : 0.0f}, {1, red ? 1.0f : 0.5f - band});
    else
      r->setAnchors({red ? 0.0f : 0.5f, 0}, {red ? 0.5f : 1.0f, 1});
  }

 private:
  Side side_;
};

/// A half of the screen that punches while a finger, the mouse or a key holds it.
GameObject& punchPad(World& e, GameObject* parent, const char* name, Side side) {
  const bool left = side == Side::Red;
  GameObject& o = e.create(name, parent);
  UiRect& r = o.add<UiRect>(Vec2{0, 0});
  r.setAnchors({left ? 0.0f : 0.5f, 0}, {left ? 0.5f : 1.0f, 1});
  const Color glove = palette::corner(side);
  const World* world = &e;
  o.add<UiShape>([left, glove, world](Painter& p, Rect rect, float s, Color tint) {
    if (!upright(*world)) return cornerGlove(p, rect, s, tint, glove, left);
    // A one-player pad covers the whole screen: its band goes at the bottom all the same.
    const Rect end =
        left ? rect
             : Rect{rect.x, rect.y + rect.h - world->screenHeight() / 2.0f, rect.w, world->screenHeight() / 2.0f};
    endPad(p, end, s, tint, glove, left);
  });
  o.add<Button>();
  o.add<PadLayout>(side);
  return o;
}

}  // namespace

void buildPunchControls(World& e, GameObject& ui, HUDController& hud) {
  // The red behaviour does not sit under LeftButton, which a one-player game hides: the computer
  // opponent must keep running.
  GameObject& leftGroup = group(e, &ui, "LeftButton");
  GameObject& rightGroup = group(e, &ui, "RightButton");
  GameObject& redPad = punchPad(e, &leftGroup, "red-punch", Side::Red);
  GameObject& bluePad = punchPad(e, &rightGroup, "blue-punch", Side::Blue);
  hud.LeftButton = ref(leftGroup);
  hud.RightButton = ref(rightGroup);
  hud.bigButtonLeft = ref(redPad);
  hud.bigButtonRight = ref(bluePad);
  hud.redButton = Ref<Button>(redPad.get<Button>());
  hud.blueButton = Ref<Button>(bluePad.get<Button>());

  GameObject& redControl = e.create("RedControl");
  // Each side's swings from its own side: red on the left, blue on the right.
  redControl.add<SoundEmitter>().setPan(sidePan(Side::Red));
  RedButton& red = redControl.add<RedButton>();
  GameObject& blueControl = e.create("BlueControl");
  blueControl.add<SoundEmitter>().setPan(sidePan(Side::Blue));
  BlueButton& blue = blueControl.add<BlueButton>();
  for (int i = 0; i < 4; ++i) {
    red.ad.push_back(sounds::punch(i));
    blue.ad.push_back(sounds::punch(i));
  }
  Ref<RedButton> redRef(&red);
  Ref<BlueButton> blueRef(&blue);
  redPad.get<Button>()->onPress([redRef] {
    if (redRef) redRef->PunchButton();
  });
  redPad.get<Button>()->onRelease([redRef] {
    if (redRef) redRef->PunchButtonUp();
  });
  bluePad.get<Button>()->onPress([blueRef] {
    if (blueRef) blueRef->PunchButton();
  });
  bluePad.get<Button>()->onRelease([blueRef] {
    if (blueRef) blueRef->PunchButtonUp();
  });
}

}  // namespace ka::content
