// The referee: a striped shirt that drops in from the top while he is wanted, with his count.

#include "boxing/screen.h"

#include "art/sounds.h"
#include "match/referee.h"
#include "platform/anim.h"
#include "platform/world.h"
#include "platform/sound.h"

namespace ka::content {

using palette::kInk;

/// The referee: a striped shirt that drops in from the top while he is wanted, with his count.
void buildReferee(World& e, GameObject& ui, HUDController& hud) {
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
  count.add<Label>("", big(96, palette::kHeading));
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

}  // namespace ka::content
