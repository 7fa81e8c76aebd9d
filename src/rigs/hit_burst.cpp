// The hit burst: a star that pops out at the fist or foot while the shared flag stands, with
// sparks and a slap, removed a second of game time later.

#include "rigs/hit_burst.h"

#include <algorithm>

#include "art/palette.h"
#include "art/sounds.h"
#include "platform/anim.h"
#include "platform/world.h"
#include "platform/sound.h"
#include "presentation/destroy_boom.h"
#include "presentation/hit_jolt.h"

namespace ka::content {

using palette::kInk;

Template burstTemplate() {
  return [](World& e) -> GameObject& {
    GameObject& o = e.create("burst");
    // One of the landings, a little higher or lower each time, heard where the burst is.
    o.add<SoundEmitter>(sounds::hit(e.soundRandom())).panByPosition(0.6f);
    std::vector<Vec2> star;
    for (int i = 0; i < 16; ++i) star.push_back(rotate({0, i % 2 ? 0.9f : 2.0f}, i * 22.5f));
    Shape& shape = o.add<Shape>();
    shape.add(ShapePart::polygon(star, Color::hex(0xfff27a), kInk, 0.15f).gradient(Color::hex(0xff8a1e)));
    shape.add(ShapePart::circle({}, 0.6f, Color::hex(0xffffff)));
    shape.setSortOrder(20);
    o.add<Animator>([](Animator& a, float) {
      // Grows in a tenth of a second while the flag stands, then shrinks away.
      const float t = a.time();
      const float k = a.getBool("enableEffect") ? std::min(1.0f, 0.3f + t * 7) : std::max(0.0f, 1 - (t - 0.1f) * 2);
      a.transform().setLocalScale({k, k, 1});
    });
    o.add<DestroyBoom>();
    o.add<HitJolt>();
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
