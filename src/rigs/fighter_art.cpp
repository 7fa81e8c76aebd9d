// The fighters' art: trunks and tops, faces and hair, arms, gloves and boots, each character
// its own way, each corner in its colour.

#include "rigs/fighter_art.h"

namespace ka::content::rig {

namespace {

/// Moves the parts from `first` on by `by`: art drawn about one point placed at another.
void shift(Shape& s, size_t first, Vec2 by) {
  // Only parts from `first` on move, so whatever the shape already held stays put. Centre and
  // points are both moved because discs and boxes are placed by a centre while polygons and lines
  // are given as point lists.
  for (size_t i = first; i < s.parts().size(); ++i) {
    ShapePart& p = s.parts()[i];
    p.center = p.center + by;
    for (Vec2& q : p.points) q = q + by;
  }
}

void drawBodyAboutNeck(Shape& s, const Look& look, Side corner, const Mirror& m) {
  const Color trunks = palette::corner(corner);
  // The round base: boxing trunks in the corner's colour.
  s.add(ShapePart::circle(kBaseCenter, kBaseRadius, trunks.shade(0.25f), kInk, kLine).gradient(trunks.shade(-0.35f)));
  // Waistband.
  s.add(ShapePart::polygon(m.pts({{-3.25f, -4.6f}, {3.25f, -4.6f}, {3.35f, -5.5f}, {-3.35f, -5.5f}}), kCream, kInk,
                           kLine));
  // Torso.
  const std::vector<Vec2> torso = m.pts(kTorso);
  const Color top = look.top;
  s.add(ShapePart::polygon(torso, top.shade(0.2f), kInk, kLine).gradient(top.shade(-0.25f)));
  switch (look.topStyle) {
    case Top::Tank:
      s.add(ShapePart::polygon(m.pts({{-1.2f, 0.6f}, {1.2f, 0.6f}, {0.7f, -0.6f}, {-0.7f, -0.6f}}), look.skin));
      s.add(ShapePart::line(m.pts({{-2.6f, -2.2f}, {2.7f, -2.2f}}), 0.35f, trunks));
      break;
    case Top::Striped:
      for (float x : {-1.6f, 0.0f, 1.6f})
        s.add(ShapePart::polygon(
            m.pts({{x - 0.35f, 0.6f}, {x + 0.35f, 0.6f}, {x * 1.35f + 0.45f, -4.6f}, {x * 1.35f - 0.45f, -4.6f}}),
            look.top2.withAlpha(0.9f)));
      break;
    case Top::Plain:
      s.add(ShapePart::polygon(m.pts({{-1.3f, 0.6f}, {1.3f, 0.6f}, {0.9f, -0.4f}, {-0.9f, -0.4f}}), look.skin));
      s.add(ShapePart::circle(m.p({1.0f, -2.0f}), 0.45f, look.top2, kInk, 0.08f));
      break;
    case Top::Coat:
      s.add(ShapePart::box({0.9f, 5.2f}, m.p({0.7f, -2.0f}), look.top2));
      s.add(ShapePart::polygon(m.pts({{-3.1f, -3.6f}, {3.1f, -3.6f}, {3.2f, -4.4f}, {-3.2f, -4.4f}}),
                               Color::hex(0x1b1b1b)));
      s.add(ShapePart::box({1.0f, 0.8f}, m.p({0.7f, -4.0f}), Color::hex(0xf2c230), kInk, 0.06f));
      break;
    case Top::Jersey:
      s.add(ShapePart::polygon(m.pts({{-1.4f, 0.6f}, {1.4f, 0.6f}, {0.2f, -0.9f}}), look.top2, kInk, 0.06f));
      s.add(ShapePart::line(m.pts({{-3.0f, -3.8f}, {3.05f, -3.8f}}), 0.3f, look.top2));
      break;
  }
}

}  // namespace

void drawBody(Shape& s, const Look& look, Side corner, const Mirror& m) {
  // Taken before drawing, so that the shift below touches just the body's own parts.
  const size_t first = s.parts().size();
  drawBodyAboutNeck(s, look, corner, m);
  // buildBody adds the same kNeckInBody to the torso and base colliders, so picture and collision
  // shape have to move together.
  shift(s, first, m.p(kNeckInBody));
}

namespace {

/// Long hair and ponytails hang behind the face.
void drawHairBehind(Shape& s, const Look& look, const Mirror& m) {
  switch (look.hair) {
    case Hair::Long:
      s.add(ShapePart::polygon(m.pts({{-2.5f, 1.2f}, {1.2f, 2.4f}, {0.5f, -0.3f}, {-1.2f, -3.6f}, {-3.0f, -2.4f}}),
                               look.hairColor.shade(0.1f), kInk, kLine));
      break;
    case Hair::Ponytail:
      s.add(ShapePart::polygon(m.pts({{-1.8f, 1.6f}, {-3.6f, 1.2f}, {-4.2f, -1.2f}, {-3.0f, -0.2f}, {-2.2f, 0.4f}}),
                               look.hairColor.shade(0.1f), kInk, kLine));
      break;
    default: break;
  }
}

/// The face, looking at the other fighter, with the ear on the side turned to the viewer.
void drawFace(Shape& s, const Look& look, const Mirror& m) {
  const float r = kHeadRadius;
  s.add(ShapePart::circle({0, 0}, r, look.skin.shade(0.25f), kInk, kLine).gradient(look.skin.shade(-0.2f)));
  // Ear on the side turned to the viewer.
  s.add(ShapePart::circle(m.p({-0.4f, -0.1f}), 0.5f, look.skin.shade(-0.05f), kInk, 0.1f));
  // Face, looking at the other fighter.
  const Vec2 eye = m.p({1.1f, 0.45f});
  s.add(ShapePart::circle(eye, 0.5f, Color::hex(0xffffff), kInk, 0.09f));
  s.add(ShapePart::circle(eye + m.p({0.18f, -0.02f}), 0.24f, Color::hex(0x1a1a22)));
  s.add(ShapePart::line(m.pts({{0.6f, 1.15f}, {1.65f, 1.0f}}), 0.2f,
                        look.hair == Hair::None ? Color::hex(0xe8e8e8) : look.hairColor));
  if (look.lashes) s.add(ShapePart::line(m.pts({{1.5f, 0.85f}, {1.85f, 1.1f}}), 0.12f, kInk));
  s.add(ShapePart::circle(m.p({2.15f, -0.1f}), 0.32f, look.skin.shade(-0.1f), kInk, 0.07f));  // nose
  s.add(ShapePart::line(m.pts({{1.2f, -0.95f}, {1.75f, -0.85f}}), 0.16f, Color::hex(0x7a2a2a)));
  if (look.earring) s.add(ShapePart::circle(m.p({-0.35f, -0.75f}), 0.22f, Color::hex(0xffd23a), kInk, 0.06f));
}

/// Hair, curls or a headband on top of the head.
void drawHairOnTop(Shape& s, const Look& look, const Mirror& m) {
  const float r = kHeadRadius;
  switch (look.hair) {
    case Hair::Short:
      s.add(ShapePart::polygon(m.pts(arc({0, 0}, r + 0.15f, 38, 200)), look.hairColor, kInk, kLine));
      break;
    case Hair::Ponytail:
    case Hair::Long:
      s.add(ShapePart::polygon(m.pts(arc({0, 0}, r + 0.2f, 40, look.hair == Hair::Long ? 225.0f : 200.0f)),
                               look.hairColor, kInk, kLine));
      break;
    case Hair::Curly:
      for (int i = 0; i < 7; ++i) {
        const Vec2 at = m.p(dir(30 + i * 22.0f) * (r - 0.1f));
        s.add(ShapePart::circle(at, 0.75f, look.hairColor.shade(0.1f), kInk, 0.1f));
      }
      break;
    case Hair::Headband:
      s.add(ShapePart::polygon(m.pts({{-2.2f, 1.0f}, {2.2f, 1.0f}, {2.05f, 1.6f}, {-2.05f, 1.6f}}),
                               Color::hex(0xffffff), kInk, 0.08f));
      s.add(
          ShapePart::polygon(m.pts({{-2.1f, 1.3f}, {-3.3f, 1.9f}, {-3.1f, 0.7f}}), Color::hex(0xffffff), kInk, 0.08f));
      break;
    default: break;
  }
}

/// A beard and a hat, over everything.
void drawBeardAndHat(Shape& s, const Look& look, const Mirror& m) {
  if (look.beard) {
    s.add(ShapePart::polygon(m.pts({{-0.3f, -0.2f}, {2.25f, -0.35f}, {1.9f, -2.2f}, {0.8f, -3.3f}, {-0.6f, -2.0f}}),
                             Color::hex(0xf6f6f6), kInk, kLine));
    s.add(ShapePart::line(m.pts({{1.2f, -0.9f}, {1.8f, -0.85f}}), 0.16f, Color::hex(0x7a2a2a)));
  }
  if (look.santaHat) {
    s.add(ShapePart::polygon(m.pts({{-2.4f, 1.3f}, {2.3f, 1.5f}, {0.3f, 4.6f}, {-2.6f, 4.0f}}),
                             Color::hex(0xd62b2b).shade(0.1f), kInk, kLine));
    s.add(ShapePart::polygon(m.pts({{-2.6f, 0.9f}, {2.5f, 1.1f}, {2.4f, 1.9f}, {-2.6f, 1.7f}}), Color::hex(0xffffff),
                             kInk, 0.1f));
    s.add(ShapePart::circle(m.p({-2.7f, 3.8f}), 0.6f, Color::hex(0xffffff), kInk, 0.1f));
  }
}

}  // namespace

void drawHead(Shape& s, const Look& look, const Mirror& m) {
  // The order of these four calls is the layering. Everything is drawn about the head's centre,
  // where buildHead also puts the skull collider, so no shift is needed.
  drawHairBehind(s, look, m);
  drawFace(s, look, m);
  drawHairOnTop(s, look, m);
  drawBeardAndHat(s, look, m);
}

void drawUpperArm(Shape& s, const Look& look, const Mirror& m) {
  const Vec2 d = dir(m.angle(kArmZero));
  const Color sleeve = look.topStyle == Top::Coat || look.topStyle == Top::Striped || look.topStyle == Top::Jersey
                           ? look.top
                           : look.skin;
  s.add(ShapePart::polygon(capsule({0, 0}, d * kUpperArm, 0.62f), sleeve.shade(0.15f), kInk, kLine)
            .gradient(sleeve.shade(-0.2f)));
}

void drawForearm(Shape& s, const Look& look, Side corner, const Mirror& m) {
  const Vec2 d = dir(m.angle(kHandZero));
  // buildArm centres the glove's collider on this same point with kFistRadius, so changing one
  // without the other would make punches land where no glove is seen.
  const Vec2 fist = d * kForearm;
  const Color glove = palette::corner(corner);
  s.add(ShapePart::polygon(capsule({0, 0}, d * (kForearm - 0.6f), 0.55f), look.skin.shade(0.15f), kInk, kLine)
            .gradient(look.skin.shade(-0.15f)));
  // Cuff, then the glove.
  s.add(ShapePart::polygon(capsule(d * (kForearm - 1.6f), d * (kForearm - 1.0f), 0.75f), kCream, kInk, 0.1f));
  s.add(ShapePart::circle(fist, kFistRadius, glove.shade(0.35f), kInk, kLine).gradient(glove.shade(-0.3f)));
  // Its centre is 0.55 from the fist's and its radius 0.45, so it reaches 1.0 and stays within a
  // glove of radius 1.1.
  s.add(ShapePart::circle(fist + rotate(d, 70) * 0.55f, 0.45f, glove.shade(0.1f), kInk, 0.08f));  // thumb
}

void drawLeg(Shape& s, const Look& look, Side corner, const Mirror& m) {
  const Vec2 d = dir(m.angle(kLegZero));
  const Color trunks = palette::corner(corner);
  (void)look;
  s.add(ShapePart::polygon(capsule({0, 0}, d * 2.4f, 0.95f), trunks.shade(0.1f), kInk, kLine));
  s.add(ShapePart::polygon(capsule(d * 2.0f, d * (kLeg - 0.4f), 0.7f), look.skin.shade(0.1f), kInk, kLine)
            .gradient(look.skin.shade(-0.2f)));
  // A boxing boot, toe towards the other fighter.
  const Vec2 foot = d * kLeg;
  const Vec2 toe = rotate(d, m.f > 0 ? 90.0f : -90.0f);
  s.add(ShapePart::polygon(capsule(foot - toe * 0.3f, foot + toe * 0.9f, kFootRadius), Color::hex(0x26262e), kInk,
                           kLine));
  s.add(ShapePart::line({foot - toe * 0.2f + d * -0.5f, foot + toe * 0.3f + d * -0.5f}, 0.18f, kCream));
}

}  // namespace ka::content::rig
