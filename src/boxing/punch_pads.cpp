// The punch pads: each half of the screen punches for its fighter while held, and the two punch
// controls that the pads, the keys and the computer opponent press.

#include "boxing/screen.h"

#include "art/sounds.h"
#include "control/blue_button.h"
#include "control/red_button.h"
#include "platform/world.h"
#include "platform/sound.h"

namespace ka::content {

namespace {

using palette::kInk;

/// A half of the screen that punches while a finger, the mouse or a key holds it. The visible part
/// is a glove in the bottom corner; the whole half is the touch area.
GameObject& punchPad(World& e, GameObject* parent, const char* name, Side side) {
  const bool left = side == Side::Red;
  GameObject& o = e.create(name, parent);
  UiRect& r = o.add<UiRect>(Vec2{0, 0});
  r.setAnchors({left ? 0.0f : 0.5f, 0}, {left ? 0.5f : 1.0f, 1});
  const Color glove = palette::corner(side);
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
}

}  // namespace ka::content
