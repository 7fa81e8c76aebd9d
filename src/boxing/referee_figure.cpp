// The referee: a striped shirt that drops in from the top while he is wanted, holding up his count
// on a white sign. He comes to rest as high as he can without covering a control or a label of the
// screen (on a real-mode screen, below the pause and slow buttons).

#include "boxing/screen.h"

#include <cmath>
#include <vector>

#include "art/sounds.h"
#include "match/referee.h"
#include "platform/engine/anim.h"
#include "platform/engine/sound.h"
#include "platform/engine/world.h"
#include "platform/ui/ui.h"

namespace ka::content {

namespace {

using palette::kInk;

/// The figure's size in reference units: the referee on the left, his sign on the right.
constexpr Vec2 kFigure{330, 230};
/// Where he waits out of sight, and how far apart the places he may rest are (reference units).
constexpr float kAway = 300, kRestStep = 16, kTopRoom = 8;

void drawReferee(Painter& p, Rect r, float s, Color tint) {
  const Vec2 c{r.x + 80 * s, r.y + 105 * s};
  // Shirt with black and white stripes, a head, a whistle, and a raised hand.
  const Rect shirt{c.x - 70 * s, c.y - 10 * s, 140 * s, 120 * s};
  paint::roundedRect(p, shirt, 26 * s, Color::hex(0xf4f4f4) * tint);
  for (int i = 0; i < 4; ++i)
    paint::rect(p, {shirt.x + (14 + i * 32) * s, shirt.y + 6 * s, 14 * s, shirt.h - 12 * s},
                Color::hex(0x1b1b1b) * tint);
  paint::roundedRectOutline(p, shirt, 26 * s, 4 * s, kInk * tint);
  paint::circleShaded(p, {c.x, c.y - 55 * s}, 46 * s, Color::hex(0xf6d3b8) * tint, Color::hex(0xd9a47e) * tint);
  paint::ring(p, {c.x, c.y - 55 * s}, 46 * s, 4 * s, kInk * tint);
  paint::circle(p, {c.x - 16 * s, c.y - 62 * s}, 6 * s, kInk * tint);
  paint::circle(p, {c.x + 16 * s, c.y - 62 * s}, 6 * s, kInk * tint);
  paint::circle(p, {c.x, c.y - 30 * s}, 11 * s, Color::hex(0xc0c6cf) * tint);
  paint::line(p, {c.x + 70 * s, c.y + 10 * s}, {c.x + 110 * s, c.y - 70 * s}, 22 * s, Color::hex(0x1b1b1b) * tint);
  paint::circleShaded(p, {c.x + 112 * s, c.y - 82 * s}, 20 * s, Color::hex(0xf6d3b8) * tint,
                      Color::hex(0xd9a47e) * tint);
}

/// Drops the referee in over a quarter second while "Show" stands, to the highest place clear of
/// the screen's controls and labels, and shows his count while he is in.
class RefereeDrop {
 public:
  explicit RefereeDrop(Ref<GameObject> count) : count_(std::move(count)) {}
  void operator()(Animator& a, float dt) {
    const bool showing = a.getBool("Show");
    if (showing && (!placed_ || !clear(a, rest_))) choose(a);
    if (!showing) placed_ = false;
    Vec3 p = a.transform().localPosition();
    const float target = showing ? -rest_ : kAway;
    const float step = 1800 * std::max(dt, 1.0f / 240);
    p.y = std::abs(target - p.y) <= step ? target : p.y + (target > p.y ? step : -step);
    a.transform().setLocalPosition(p);
    if (GameObject* c = count_.get(); c && c->activeSelf() != showing) c->setActive(showing);
  }

 private:
  /// Whether the figure, its top `top` reference units below the screen's top, covers nothing.
  bool clear(Animator& a, float top, bool labels = true) const {
    World& e = a.engine();
    const float s = UiRect::scaleFor(e.screenWidth(), e.screenHeight());
    const Rect r{e.screenWidth() / 2.0f - kFigure.x / 2 * s, top * s, kFigure.x * s, kFigure.y * s};
    return UiSystem::of(e).clearOf(r, &a.gameObject(), labels);
  }
  /// Clear of everything if he can be, else at least of every control that can be pressed.
  void choose(Animator& a) {
    World& e = a.engine();
    const float s = UiRect::scaleFor(e.screenWidth(), e.screenHeight());
    const float lowest = e.screenHeight() / s - kFigure.y;
    rest_ = kTopRoom;
    bool found = false;
    for (bool labels : {true, false})
      for (float top = kTopRoom; top <= lowest && !found; top += kRestStep)
        if (clear(a, top, labels)) {
          rest_ = top;
          found = true;
        }
    placed_ = true;
  }

  Ref<GameObject> count_;
  bool placed_ = false;
  float rest_ = kTopRoom;
};

}  // namespace

void buildReferee(World& e, GameObject& ui, HUDController& hud) {
  GameObject& referee = element(e, &ui, "Referee", {0, 0}, {0.5f, 0.5f}, {0, 0});
  stretch(referee);
  referee.add<RefereeAnim>();
  GameObject& figure = element(e, &referee, "referee-figure", kFigure, {0.5f, 1}, {0, kAway});
  figure.get<UiRect>()->setPivot({0.5f, 1});
  figure.add<UiShape>(drawReferee);
  // His count on the sign he holds up: dark figures on white, big enough to read across a room.
  GameObject& count = element(e, &figure, "referee-count", {116, 116}, {0, 1}, {268, -70});
  count.add<UiShape>([](Painter& p, Rect r, float s, Color tint) {
    paint::circle(p, r.center() + Vec2{0, 5 * s}, r.w / 2, Color(0, 0, 0, 0.3f * tint.a));
    paint::circle(p, r.center(), r.w / 2, Color::hex(0xffffff) * tint);
    paint::ring(p, r.center(), r.w / 2, 5 * s, kInk * tint);
  });
  LabelStyle figures;
  figures.size = 88;
  figures.color = kInk;
  figures.outline = Color(0, 0, 0, 0);
  count.add<Label>("", figures);
  count.add<SoundEmitter>(sounds::whistle());
  count.add<RefereeText>();
  // The count label stays active into the scene's first frame, so its set-up (which stops any
  // count) runs at the start and not at his first appearance, where it would cancel the count the
  // referee has just begun. The animator hides it at the end of that frame.
  figure.add<Animator>(RefereeDrop(Ref<GameObject>(&count)), /*realTime=*/false);
  hud.Referee = ref(referee);
}

}  // namespace ka::content
