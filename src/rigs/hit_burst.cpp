// The hit burst: a star that pops out at the fist or foot while the shared flag stands, with
// sparks, a slap and the point rising off it, removed a second of game time later.

#include "rigs/hit_burst.h"

#include <algorithm>
#include <optional>

#include "art/palette.h"
#include "art/sounds.h"
#include "platform/engine/anim.h"
#include "platform/engine/sound.h"
#include "platform/engine/world.h"
#include "presentation/destroy_boom.h"
#include "presentation/hit_jolt.h"

namespace ka::content {

using palette::kInk;

namespace {

/// "+1" in thick strokes, about a unit high, centred on its origin.
void drawPlusOne(Shape& shape) {
  const std::vector<std::vector<Vec2>> strokes = {
      {{-1.15f, 0}, {-0.15f, 0}}, {{-0.65f, -0.5f}, {-0.65f, 0.5f}}, {{0.25f, 0.35f}, {0.6f, 0.65f}, {0.6f, -0.65f}}};
  for (const auto& s : strokes) shape.add(ShapePart::line(s, 0.55f, kInk));
  for (const auto& s : strokes) shape.add(ShapePart::line(s, 0.3f, palette::kGold));
}

/// The point popping off the head: rises from the burst and fades, on the real clock, so a
/// hit-stop does not hold it.
void pointPop(World& e, GameObject& burst) {
  GameObject& pop = e.create("point-pop");
  Shape& shape = pop.add<Shape>();
  drawPlusOne(shape);
  shape.setSortOrder(22);
  shape.setTint(Color(1, 1, 1, 0));
  // Where the burst is put once made: read on the first frame.
  pop.add<Animator>(
      [burst = Ref<Transform>(&burst.transform()), from = std::optional<Vec2>()](Animator& a, float) mutable {
        if (!from) from = (burst ? burst->position() : a.transform().position()) + Vec2{0, 2.2f};
        const float t = a.time() / HitJolt::kPopSeconds;
        const float up = 1 - (1 - std::min(t, 1.0f)) * (1 - std::min(t, 1.0f));
        a.transform().setPosition(*from + Vec2{0, HitJolt::kPopRise * up});
        const float grow = t < 0.15f ? 0.6f + t / 0.15f * 0.6f : 1.2f;
        a.transform().setLocalScale({grow, grow, 1});
        if (Shape* s = a.gameObject().get<Shape>()) s->setTint(Color(1, 1, 1, std::clamp(2 * (1 - t), 0.0f, 1.0f)));
        if (t >= 1) a.engine().destroy(a.gameObject());
      },
      /*realTime=*/true);
}

}  // namespace

Template burstTemplate() {
  return [](World& e) -> GameObject& {
    GameObject& o = e.create("burst");
    // One of the landings, a little higher or lower each time, heard where the burst is.
    o.add<SoundEmitter>(sounds::hit(e.soundRandom())).panByPosition(0.6f);
    std::vector<Vec2> star;
    for (int i = 0; i < 16; ++i) star.push_back(rotate({0, i % 2 ? 1.1f : 2.6f}, i * 22.5f));
    Shape& shape = o.add<Shape>();
    shape.add(ShapePart::polygon(star, Color::hex(0xfff27a), kInk, 0.15f).gradient(Color::hex(0xff8a1e)));
    shape.add(ShapePart::circle({}, 0.75f, Color::hex(0xffffff)));
    shape.setSortOrder(20);
    o.add<Animator>([](Animator& a, float) {
      // Grows in a tenth of a second while the flag stands, then shrinks away.
      const float t = a.time();
      const float k = a.getBool("enableEffect") ? std::min(1.0f, 0.3f + t * 7) : std::max(0.0f, 1 - (t - 0.1f) * 2);
      a.transform().setLocalScale({k, k, 1});
    });
    o.add<DestroyBoom>();
    o.add<HitJolt>();
    pointPop(e, o);
    GameObject& sparks = e.create("sparks", &o);
    ParticleDef d;
    d.count = 14;
    d.lifetime = 0.45f;
    d.speedMin = 6;
    d.speedMax = 16;
    d.gravity = {0, -30};
    d.sizeStart = 0.45f;
    d.sizeEnd = 0.05f;
    d.look = ParticleDef::Look::Star;
    sparks.add<ParticleEffect>(d).setSortOrder(21);
    sparks.add<DestroyFinishedParticle>();
    return o;
  };
}

}  // namespace ka::content
