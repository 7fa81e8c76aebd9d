// The hit burst: a star that pops out at the fist or foot while the shared flag stands, with
// sparks, a slap, a word stamped over it and the point rising off it, removed a second of game
// time later.

#include "rigs/hit_burst.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "art/palette.h"
#include "art/sounds.h"
#include "platform/engine/anim.h"
#include "platform/engine/camera.h"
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

/// The words a burst can carry, in strokes of a cell a unit wide and 1.4 high (y up). Drawn, not
/// set in the font: they live in the arena and scale with its camera, as the star does.
using Strokes = std::vector<std::vector<Vec2>>;
const Strokes& letter(char c) {
  static const Strokes kA = {{{0, 0}, {0.5f, 1.4f}, {1, 0}}, {{0.2f, 0.55f}, {0.8f, 0.55f}}};
  static const Strokes kB = {{{0, 0}, {0, 1.4f}, {0.7f, 1.4f}, {0.95f, 1.2f}, {0.95f, 0.9f}, {0.7f, 0.7f}, {0, 0.7f}},
                             {{0.7f, 0.7f}, {1, 0.5f}, {1, 0.2f}, {0.75f, 0}, {0, 0}}};
  static const Strokes kH = {{{0, 0}, {0, 1.4f}}, {{1, 0}, {1, 1.4f}}, {{0, 0.7f}, {1, 0.7f}}};
  static const Strokes kM = {{{0, 0}, {0, 1.4f}, {0.5f, 0.6f}, {1, 1.4f}, {1, 0}}};
  static const Strokes kO = {
      {{0.3f, 0}, {0.7f, 0}, {1, 0.3f}, {1, 1.1f}, {0.7f, 1.4f}, {0.3f, 1.4f}, {0, 1.1f}, {0, 0.3f}, {0.3f, 0}}};
  static const Strokes kP = {{{0, 0}, {0, 1.4f}, {0.75f, 1.4f}, {1, 1.15f}, {1, 0.95f}, {0.75f, 0.7f}, {0, 0.7f}}};
  static const Strokes kW = {{{0, 1.4f}, {0.22f, 0}, {0.5f, 0.8f}, {0.78f, 0}, {1, 1.4f}}};
  static const Strokes kBang = {{{0.5f, 1.4f}, {0.5f, 0.45f}}, {{0.5f, 0.12f}, {0.5f, 0.02f}}};
  switch (c) {
    case 'A': return kA;
    case 'B': return kB;
    case 'H': return kH;
    case 'M': return kM;
    case 'O': return kO;
    case 'P': return kP;
    case 'W': return kW;
    default: return kBang;
  }
}

/// `word` in strokes, centred on the origin, 1.8 units high, ink under the colour so that
/// it reads over the star and over either corner's colours.
void drawWord(Shape& shape, const std::string& word) {
  constexpr float kHeight = 1.8f, kAdvance = 1.35f;
  const float scale = kHeight / 1.4f;
  float width = 0;
  for (char c : word) width += c == '!' ? 0.6f : kAdvance;
  width -= 0.35f;
  for (int pass = 0; pass < 2; ++pass) {
    float x = -width * scale / 2;
    for (char c : word) {
      const float shift = c == '!' ? -0.25f : 0;
      for (const auto& stroke : letter(c)) {
        std::vector<Vec2> at;
        for (Vec2 p : stroke) at.push_back({x + (p.x + shift) * scale, (p.y - 0.7f) * scale});
        shape.add(pass == 0 ? ShapePart::line(at, 0.62f, kInk) : ShapePart::line(at, 0.3f, palette::kRedCorner));
      }
      x += (c == '!' ? 0.6f : kAdvance) * scale;
    }
  }
}

/// A burst's word: one of three, chosen by where the hit is so that a run repeats and the sound's
/// own random sequence is left alone.
const std::string& burstWord(Vec2 at) {
  static const std::string kWords[] = {"POW!", "BAM!", "WHAM!"};
  const int pick = int(std::fabs(at.x) * 7.0f + std::fabs(at.y) * 13.0f);
  return kWords[pick % 3];
}

/// The word stamped over the burst: slapped on a little too big and tilted, settles, then fades,
/// on the real clock like the point, so a hit-stop does not hold it.
void stampWord(World& e, GameObject& burst) {
  GameObject& stamp = e.create("burst-word");
  stamp.add<Shape>().setSortOrder(23);
  stamp.get<Shape>()->setTint(Color(1, 1, 1, 0));
  stamp.add<Animator>(
      [burst = Ref<Transform>(&burst.transform()), from = std::optional<Vec2>()](Animator& a, float) mutable {
        if (!from) {
          from = (burst ? burst->position() : a.transform().position()) + Vec2{0, 0.6f};
          drawWord(*a.gameObject().get<Shape>(), burstWord(*from));
          a.transform().setRotation(int(from->x * 10) % 2 ? 8.0f : -8.0f);
        }
        const float t = a.time() / HitJolt::kWordSeconds;
        const float size = t < 0.12f ? 1.5f - t / 0.12f * 0.5f : 1.0f + 0.08f * t;
        a.transform().setPosition(*from);
        a.transform().setLocalScale({size, size, 1});
        if (Shape* s = a.gameObject().get<Shape>()) s->setTint(Color(1, 1, 1, std::clamp(3 * (1 - t), 0.0f, 1.0f)));
        if (t >= 1) a.engine().destroy(a.gameObject());
      },
      /*realTime=*/true);
}

/// How high the "+1" may rise: under the band at the top of the view that the scores, the clock
/// and their captions take (a fifth of its height, in a window and on a phone either way
/// up), so that it never reads as part of them.
float popCeiling(const World& e) {
  const Camera* cam = e.mainCamera();
  if (!cam) return 1e9f;
  const float half = cam->drawnHalfHeight();
  return cam->gameObject().transform().position().y + half - HitJolt::kPopBand * 2 * half - HitJolt::kPopHalfHeight;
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
        const float y = std::min(from->y + HitJolt::kPopRise * up, std::max(from->y, popCeiling(a.engine())));
        a.transform().setPosition(Vec2{from->x, y});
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
    stampWord(e, o);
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
