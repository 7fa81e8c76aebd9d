// The fighters: one rig for all six characters, drawn six ways, built for either corner.
//
// The rig (red fighter, facing +x; the blue fighter is its mirror image). Units are world units; a
// fighter stands about 15.4 tall, feet on y = 0 of its root.
//
//   body    a weeble: a trapezoid torso over a round bottom (radius 3.4), neck at y = 10, bottom at
//           y = 0. Its centre of mass is moved to (0, -7) in its own frame, 0.4 below the centre of
//           the round bottom, so it rocks back up by itself and the righting torque does the rest.
//   head    a disc of radius 2.3 on a hinge at the neck (limits -20..20), its own rigid body, so a
//           hit throws it back.
//   arms    upper arm 3.0 from the shoulder, forearm 4.6 to the centre of the fist (radius 1.1).
//           Only the fists collide; upper arms carry mass and nothing else.
//   leg     6.4 from a hip at (0.8, -3.2) of the body to the centre of the foot (radius 0.9); only
//           the foot collides.
//   Every limb carries an unseen counterweight opposite its far end (see counterweight()), so the
//   joints' motors and limits swing it about its pivot at once and a raised guard does not sag.
//
// Joint angles read the connected (parent) part's rotation minus the limb's, from the unrotated
// template frame. The limb table's angles then mean, for the red fighter:
//   arm     angle a points the upper arm at 28 - a degrees: guard (80..85) hangs it down and forward
//           at about -55, the punch (0..5) swings it up to about 25, at the other fighter's head.
//   hand    angle h bends the forearm -20 - h from the upper arm: guard (-120..-130) folds it up to
//           about 105 degrees so the glove sits in front of the chin; the punch (-20..-25) leaves the
//           arm nearly straight, so a punch is a rising swing that reaches 7.3 forward and 4.2 up.
//   leg     angle l points the leg at -80 - l: stance (-10..-15) rests the foot on the floor just in
//           front of the body; the narrow kick (-70..-75) goes out at body height; the wide kick
//           (-120..-125) swings it up to head height 5.5 in front.
// At a fighting distance of 5 to 10 between the bodies, a fist at full reach meets the other head;
// the fighters start 16 apart and hop towards each other.
//
// The numbers (rigNumbers()), measured with headless bot matches (bench/match_stats.py):
//   gravity -60: fighters 15 tall under the usual -10 would drift like balloons; at -60 a hop is a
//            quick bounce and a knocked body lands in a fraction of a second.
//   hands: speed 720 deg/s, torque 9000; arms: speed 600 deg/s, torque 12000. A punch reaches its
//            punch lock about 0.07 s after the press, well inside the 0.2 s cut-off. Fists and feet
//            are bullets (continuous collision), since at the top of a swing they can pass 2 units
//            in a 0.02 s step.
//   limb densities 0.2 (upper arm), 0.3 (glove), 0.5 (boot): light limbs against a body of about
//            26, so a fighter's own punches do not rock it off its feet.
//   returnTorque 800 per degree, angular damping 3: the body stands back up after a barrage
//            without shivering; 99% of frames within 60 degrees of upright in kick matches, and
//            at least 91% for every fighter of twelve seeded matches.
//   jumpX 150, jumpY 30: a hop lifts the body about 1.5 and carries it about 4 towards the other
//            fighter. Stronger sideways hops made the fighters collide harder and bounce apart.
//   head recoil (-120, 50) in the head's frame: a clear snap back on a head of about 4.
//   ground probe radius 4.2 at the bottom of the round base: the body counts as grounded, and is
//            righted, even lying on its side; with a smaller probe a fighter knocked onto its back
//            lay there (one in twelve kick matches spent 40% of its frames down at radius 3).
//   limits hold with a servo torque of 40000 while the motor is off (HingeDef::limitTorque).

#include "rigs/fighters.h"

#include <cmath>

#include "art/palette.h"
#include "fighter/body.h"
#include "fighter/head_controller.h"
#include "fighter/leg_controller.h"
#include "fighter/limb_controller.h"
#include "platform/world.h"
#include "rigs/hit_burst.h"
#include "rigs/layers.h"

namespace ka::content {

namespace {

constexpr RigNumbers kRig{
    -60,          // gravity
    720, 9000,    // hand speed, torque
    600, 12000,   // arm speed, torque
    800,          // righting torque per degree
    150, 30,      // hop
    -120, 50,     // head recoil (red; the blue head mirrors it)
    4.2f,         // ground probe
    40000,        // how hard the limits hold a limb while its motor is off
};

// ---- Geometry of the red rig, in the root's frame ----
constexpr Vec2 kNeck{0, 10};                 // the body's origin
constexpr Vec2 kHeadAt{0.3f, 12.8f};
constexpr float kHeadRadius = 2.3f;
constexpr Vec2 kShoulder{0.6f, 10.6f};
constexpr Vec2 kBackShoulder{-0.5f, 10.7f};
constexpr float kUpperArm = 3.0f, kForearm = 4.6f, kFistRadius = 1.1f;
constexpr float kArmZero = 28;    // upper-arm direction at arm angle 0
constexpr float kHandZero = 8;    // forearm direction in the template frame at hand angle 0
// The rig is built standing in the middle of its guard (red numbers; blue mirrors them).
constexpr float kArmGuard = limbs::middle(limbs::kRedArm.guard), kHandGuard = limbs::middle(limbs::kRedHand.guard);
constexpr Vec2 kHip{0.8f, 6.8f};
constexpr float kLeg = 6.4f, kFootRadius = 0.9f;
constexpr float kLegZero = -80, kLegStance = limbs::middle(limbs::kRedLeg.stance);
constexpr float kBaseRadius = 3.4f;
constexpr Vec2 kBaseCenter{0, -6.6f};  // body frame

constexpr float kArmDensity = 0.2f, kGloveDensity = 0.3f, kBootDensity = 0.5f;

using palette::kInk;
using palette::kCream;
// The torso, in the body's frame: a trapezoid from the shoulders down to the waistband.
const std::vector<Vec2> kTorso = {{-2.3f, 0.6f}, {2.3f, 0.6f}, {3.2f, -4.6f}, {-3.2f, -4.6f}};
constexpr float kLine = 0.16f;

Vec2 dir(float degrees) { return {std::cos(degrees * kDegToRad), std::sin(degrees * kDegToRad)}; }

/// Builds in the red frame and mirrors for the blue corner.
struct Mirror {
  float f;  // facing(): +1 red, -1 blue
  Vec2 p(Vec2 v) const { return {v.x * f, v.y}; }
  float angle(float degrees) const { return f > 0 ? degrees : 180 - degrees; }
  float rot(float degrees) const { return degrees * f; }
  std::vector<Vec2> pts(std::vector<Vec2> v) const {
    for (Vec2& q : v) q.x *= f;
    return v;
  }
};

/// A rounded bar from a to b of half-width r, as a polygon.
std::vector<Vec2> capsule(Vec2 a, Vec2 b, float r) {
  const Vec2 d = b - a;
  const float len = std::max(d.length(), 1e-4f);
  const Vec2 n{-d.y / len * r, d.x / len * r};
  const float base = std::atan2(d.y, d.x) * kRadToDeg;
  std::vector<Vec2> out;
  for (int i = 0; i <= 8; ++i) out.push_back(b + rotate({r, 0}, base - 90 + i * 22.5f));
  for (int i = 0; i <= 8; ++i) out.push_back(a + rotate({r, 0}, base + 90 + i * 22.5f));
  (void)n;
  return out;
}

std::vector<Vec2> arc(Vec2 c, float r, float from, float to, int steps = 12) {
  std::vector<Vec2> out;
  for (int i = 0; i <= steps; ++i) out.push_back(c + dir(from + (to - from) * i / steps) * r);
  return out;
}

// ---- Looks ----

enum class Hair { None, Short, Ponytail, Long, Curly, Headband };
enum class Top { Tank, Striped, Plain, Coat, Jersey };

struct Look {
  const char* name;
  Color skin;
  Color top, top2;  // main colour and its trim or stripes
  Top topStyle;
  Hair hair;
  Color hairColor;
  bool santaHat = false;
  bool beard = false;
  bool lashes = false;
  bool earring = false;
};

const Look& lookOf(Character c) {
  static const Look looks[] = {
      {"Street Boxer", Color::hex(0x8d5a3b), Color::hex(0x3b3f47), Color::hex(0xf2f2f2), Top::Tank, Hair::Headband,
       Color::hex(0x1b1b1b)},
      {"Footballer", Color::hex(0xf0c8a0), Color::hex(0x1f8a4c), Color::hex(0xffffff), Top::Striped, Hair::Short,
       Color::hex(0xc98b2e)},
      {"Girl", Color::hex(0xf5cfb0), Color::hex(0xf06aa8), Color::hex(0xffffff), Top::Plain, Hair::Ponytail,
       Color::hex(0x7a4a22), false, false, true},
      {"Latina Girl", Color::hex(0xc98e62), Color::hex(0xffb21e), Color::hex(0xe23c3c), Top::Plain, Hair::Long,
       Color::hex(0x1d120c), false, false, true, true},
      {"Santa", Color::hex(0xf7d2bc), Color::hex(0xd62b2b), Color::hex(0xffffff), Top::Coat, Hair::None,
       Color::hex(0xf4f4f4), true, true},
      {"Brazilian", Color::hex(0x9a6440), Color::hex(0xffd91e), Color::hex(0x129a4a), Top::Jersey, Hair::Curly,
       Color::hex(0x140d08)},
  };
  return looks[int(c)];
}

// ---- Drawing the parts (in each part's own frame) ----

void drawBody(Shape& s, const Look& look, Side corner, const Mirror& m) {
  const Color trunks = palette::corner(corner);
  // The round base: boxing trunks in the corner's colour.
  s.add(ShapePart::circle(kBaseCenter, kBaseRadius, trunks.shade(0.25f), kInk, kLine).gradient(trunks.shade(-0.35f)));
  // Waistband.
  s.add(ShapePart::polygon(m.pts({{-3.25f, -4.6f}, {3.25f, -4.6f}, {3.35f, -5.5f}, {-3.35f, -5.5f}}),
                           kCream, kInk, kLine));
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
        s.add(ShapePart::polygon(m.pts({{x - 0.35f, 0.6f}, {x + 0.35f, 0.6f}, {x * 1.35f + 0.45f, -4.6f}, {x * 1.35f - 0.45f, -4.6f}}),
                                 look.top2.withAlpha(0.9f)));
      break;
    case Top::Plain:
      s.add(ShapePart::polygon(m.pts({{-1.3f, 0.6f}, {1.3f, 0.6f}, {0.9f, -0.4f}, {-0.9f, -0.4f}}), look.skin));
      s.add(ShapePart::circle(m.p({1.0f, -2.0f}), 0.45f, look.top2, kInk, 0.08f));
      break;
    case Top::Coat:
      s.add(ShapePart::box({0.9f, 5.2f}, m.p({0.7f, -2.0f}), look.top2));
      s.add(ShapePart::polygon(m.pts({{-3.1f, -3.6f}, {3.1f, -3.6f}, {3.2f, -4.4f}, {-3.2f, -4.4f}}), Color::hex(0x1b1b1b)));
      s.add(ShapePart::box({1.0f, 0.8f}, m.p({0.7f, -4.0f}), Color::hex(0xf2c230), kInk, 0.06f));
      break;
    case Top::Jersey:
      s.add(ShapePart::polygon(m.pts({{-1.4f, 0.6f}, {1.4f, 0.6f}, {0.2f, -0.9f}}), look.top2, kInk, 0.06f));
      s.add(ShapePart::line(m.pts({{-3.0f, -3.8f}, {3.05f, -3.8f}}), 0.3f, look.top2));
      break;
  }
}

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
    default:
      break;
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
  s.add(ShapePart::line(m.pts({{0.6f, 1.15f}, {1.65f, 1.0f}}), 0.2f, look.hair == Hair::None ? Color::hex(0xe8e8e8) : look.hairColor));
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
      s.add(ShapePart::polygon(m.pts(arc({0, 0}, r + 0.2f, 40, look.hair == Hair::Long ? 225.0f : 200.0f)), look.hairColor,
                               kInk, kLine));
      break;
    case Hair::Curly:
      for (int i = 0; i < 7; ++i) {
        const Vec2 at = m.p(dir(30 + i * 22.0f) * (r - 0.1f));
        s.add(ShapePart::circle(at, 0.75f, look.hairColor.shade(0.1f), kInk, 0.1f));
      }
      break;
    case Hair::Headband:
      s.add(ShapePart::polygon(m.pts({{-2.2f, 1.0f}, {2.2f, 1.0f}, {2.05f, 1.6f}, {-2.05f, 1.6f}}), Color::hex(0xffffff), kInk,
                               0.08f));
      s.add(ShapePart::polygon(m.pts({{-2.1f, 1.3f}, {-3.3f, 1.9f}, {-3.1f, 0.7f}}), Color::hex(0xffffff), kInk, 0.08f));
      break;
    default:
      break;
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
    s.add(ShapePart::polygon(m.pts({{-2.4f, 1.3f}, {2.3f, 1.5f}, {0.3f, 4.6f}, {-2.6f, 4.0f}}), Color::hex(0xd62b2b).shade(0.1f),
                             kInk, kLine));
    s.add(ShapePart::polygon(m.pts({{-2.6f, 0.9f}, {2.5f, 1.1f}, {2.4f, 1.9f}, {-2.6f, 1.7f}}), Color::hex(0xffffff), kInk, 0.1f));
    s.add(ShapePart::circle(m.p({-2.7f, 3.8f}), 0.6f, Color::hex(0xffffff), kInk, 0.1f));
  }
}

void drawHead(Shape& s, const Look& look, const Mirror& m) {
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
  s.add(ShapePart::polygon(capsule({0, 0}, d * kUpperArm, 0.62f), sleeve.shade(0.15f), kInk, kLine).gradient(sleeve.shade(-0.2f)));
}

void drawForearm(Shape& s, const Look& look, Side corner, const Mirror& m) {
  const Vec2 d = dir(m.angle(kHandZero));
  const Vec2 fist = d * kForearm;
  const Color glove = palette::corner(corner);
  s.add(ShapePart::polygon(capsule({0, 0}, d * (kForearm - 0.6f), 0.55f), look.skin.shade(0.15f), kInk, kLine)
            .gradient(look.skin.shade(-0.15f)));
  // Cuff, then the glove.
  s.add(ShapePart::polygon(capsule(d * (kForearm - 1.6f), d * (kForearm - 1.0f), 0.75f), kCream, kInk, 0.1f));
  s.add(ShapePart::circle(fist, kFistRadius, glove.shade(0.35f), kInk, kLine).gradient(glove.shade(-0.3f)));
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
  s.add(ShapePart::polygon(capsule(foot - toe * 0.3f, foot + toe * 0.9f, kFootRadius), Color::hex(0x26262e), kInk, kLine));
  s.add(ShapePart::line({foot - toe * 0.2f + d * -0.5f, foot + toe * 0.3f + d * -0.5f}, 0.18f, kCream));
}

// ---- Building ----

struct Sides {
  const char *root, *body, *head;
  int bodyLayer, headLayer, fistLayer, limbLayer, footLayer;
};

const Sides& sidesOf(Side c) {
  static const Sides red{"Left", "LeftBody", "LeftBoxerHead", layers::kRedBody, layers::kRedHead, layers::kRedFist,
                         layers::kRedLimb, layers::kRedFoot};
  static const Sides blue{"Right", "RightBody", "RightBoxerHead", layers::kBlueBody, layers::kBlueHead, layers::kBlueFist,
                          layers::kBlueLimb, layers::kBlueFoot};
  return c == Side::Red ? red : blue;
}

GameObject& part(World& e, GameObject& root, const char* name, Vec2 at, float rot, int layer, int order) {
  GameObject& o = e.create(name, &root);
  o.transform().setLocalPosition(at);
  o.transform().setLocalRotation(rot);
  o.setLayer(layer);
  o.add<Shape>().setSortOrder(order);
  return o;
}

/// An unseen weight opposite a limb's far end, on the side's no-contact layer. It puts the limb's
/// centre of mass on its pivot, so the joint's motor and limits turn the limb about the pivot at
/// once: Box2D's angular constraints act on a body about its own centre, and a limb whose mass sat
/// at the fist or the foot would answer them slowly and drift through its limits. It also keeps
/// the guard up against gravity.
void counterweight(World& e, GameObject& limb, Vec2 at, float mass, int layer) {
  GameObject& w = e.create("balance", &limb);
  w.setLayer(layer);
  w.transform().setLocalPosition(at);
  constexpr float kRadius = 0.8f;
  ColliderDef d = ColliderDef::circle(kRadius);
  d.density = mass / (kPi * kRadius * kRadius);
  w.add<Collider>(d);
}

float circleMass(float radius, float density) { return kPi * radius * radius * density; }

HingeDef hinge(JointAngleLimits limits, float maxTorque) {
  HingeDef h;
  h.limits = limits;
  h.useLimits = true;
  h.motor = {0, maxTorque};
  h.useMotor = false;
  h.referenceAngle = 0;  // angles count from the template frame, so the rig starts in its guard
  h.limitTorque = kRig.limitTorque;
  return h;
}

template <class Hand, class Arm>
void buildArm(World& e, GameObject& root, RigidBody& body, const Look& look, Side corner, const Mirror& m,
              const Sides& sd, Vec2 shoulder, bool back) {
  const int order = back ? 1 : 6;
  const float armRot = m.rot(-kArmGuard);
  GameObject& arm = part(e, root, back ? "backArm" : "arm", m.p(shoulder), armRot, sd.limbLayer, order);
  drawUpperArm(*arm.get<Shape>(), look, m);
  RigidBody& armBody = arm.add<RigidBody>();
  const Vec2 armDir = dir(m.angle(kArmZero));
  ColliderDef armBox = ColliderDef::box({kUpperArm, 1.1f}, armDir * (kUpperArm / 2), m.angle(kArmZero));
  armBox.density = kArmDensity;
  arm.add<Collider>(armBox);
  // Balances the upper arm and the whole hand hanging at the elbow.
  const float armMass = kUpperArm * 1.1f * kArmDensity, handMass = 2 * circleMass(kFistRadius, kGloveDensity);
  counterweight(e, arm, armDir * -kUpperArm, (armMass * kUpperArm / 2 + handMass * kUpperArm) / kUpperArm, sd.limbLayer);
  arm.add<HingeJoint>(body, hinge(limbs::arm(corner, back).guard, kRig.armMaxTorque));
  Arm& ac = arm.add<Arm>();
  ac.armMotorTorque = kRig.armMotorTorque;
  ac.handMaxTorque = kRig.armMaxTorque;

  const Vec2 elbow = m.p(shoulder) + rotate(armDir, armRot) * kUpperArm;
  const float handRot = m.rot(-kArmGuard - kHandGuard);
  // The hand is the forearm and its glove; only the glove has a shape, so only the fist touches.
  GameObject& hand = part(e, root, back ? "backHand" : "hand", elbow, handRot, sd.fistLayer, order);
  drawForearm(*hand.get<Shape>(), look, corner, m);
  hand.add<RigidBody>(BodyDef{.bullet = true});
  const Vec2 handDir = dir(m.angle(kHandZero));
  ColliderDef glove = ColliderDef::circle(kFistRadius, handDir * kForearm);
  glove.density = kGloveDensity;
  glove.friction = 0.3f;
  hand.add<Collider>(glove);
  counterweight(e, hand, handDir * -kForearm, circleMass(kFistRadius, kGloveDensity), sd.limbLayer);
  GameObject& fist = e.create("fist", &hand);
  fist.transform().setLocalPosition(handDir * kForearm);
  hand.add<HingeJoint>(armBody, hinge(limbs::hand(corner).guard, kRig.handMaxTorque));
  Hand& hc = hand.add<Hand>();
  hc.handMotorTorque = kRig.handMotorTorque;
  hc.handMaxTorque = kRig.handMaxTorque;
  hc.effectPoint = Ref<Transform>(&fist.transform());
  hc.boomEffect = burstTemplate();
}

/// What every part of one fighter is built with.
struct Rig {
  World& e;
  GameObject& root;
  const Look& look;
  Side corner;
  Mirror m;
  const Sides& sd;
};

RigidBody& buildBody(const Rig& r) {
  GameObject& bodyObj = part(r.e, r.root, "body", r.m.p(kNeck), 0, r.sd.bodyLayer, 3);
  bodyObj.setTag(r.sd.body);
  drawBody(*bodyObj.get<Shape>(), r.look, r.corner, r.m);
  RigidBody& body = bodyObj.add<RigidBody>(BodyDef{.angularDamping = 3});
  ColliderDef torso = ColliderDef::polygon(r.m.pts(kTorso));
  torso.density = 0.4f;
  bodyObj.add<Collider>(torso);
  ColliderDef base = ColliderDef::circle(kBaseRadius, kBaseCenter);
  base.density = 0.4f;
  base.friction = 0.8f;
  bodyObj.add<Collider>(base);
  GameObject& probe = r.e.create("groundCheck", &bodyObj);
  probe.transform().setLocalPosition(Vec2{0, -10});
  BodyBalance& b = r.corner == Side::Red ? static_cast<BodyBalance&>(bodyObj.add<Torque>())
                                         : static_cast<BodyBalance&>(bodyObj.add<RightBody>());
  b.returnTorque = kRig.returnTorque;
  b.groundCheck = Ref<Transform>(&probe.transform());
  b.whatIsGround = layerBit(layers::kGround);
  b.groundCheckRadius = kRig.groundCheckRadius;
  b.jumpX = kRig.jumpX * r.m.f;
  b.jumpY = kRig.jumpY;
  return body;
}

void buildHead(const Rig& r, RigidBody& body) {
  GameObject& headObj = part(r.e, r.root, "head", r.m.p(kHeadAt), 0, r.sd.headLayer, 4);
  headObj.setTag(r.sd.head);
  drawHead(*headObj.get<Shape>(), r.look, r.m);
  headObj.add<RigidBody>(BodyDef{.angularDamping = 2});
  ColliderDef skull = ColliderDef::circle(kHeadRadius);
  skull.density = 0.25f;
  headObj.add<Collider>(skull);
  HingeDef neck = hinge({-20, 20}, 0);
  neck.anchor = r.m.p(kNeck + Vec2{0.2f, 0.7f} - kHeadAt);
  headObj.add<HingeJoint>(body, neck);
  HeadJoint& h = r.corner == Side::Red ? static_cast<HeadJoint&>(headObj.add<HeadController>())
                                       : static_cast<HeadJoint&>(headObj.add<RHeadController>());
  h.jumpX = kRig.headJumpX * r.m.f;
  h.jumpY = kRig.headJumpY;
}

/// The leg. Like the hands, only the boot has a shape.
void buildLeg(const Rig& r, RigidBody& body) {
  GameObject& legObj = part(r.e, r.root, "leg", r.m.p(kHip), r.m.rot(-kLegStance), r.sd.footLayer, 2);
  drawLeg(*legObj.get<Shape>(), r.look, r.corner, r.m);
  legObj.add<RigidBody>(BodyDef{.bullet = true});
  const Vec2 legDir = dir(r.m.angle(kLegZero));
  ColliderDef boot = ColliderDef::circle(kFootRadius, legDir * kLeg);
  boot.density = kBootDensity;
  legObj.add<Collider>(boot);
  counterweight(r.e, legObj, legDir * -kLeg, circleMass(kFootRadius, kBootDensity), r.sd.limbLayer);
  GameObject& foot = r.e.create("foot", &legObj);
  foot.transform().setLocalPosition(legDir * kLeg);
  legObj.add<HingeJoint>(body, hinge(limbs::leg(r.corner).stance, 0));
  LegJoint& l = r.corner == Side::Red ? static_cast<LegJoint&>(legObj.add<LegController>())
                                      : static_cast<LegJoint&>(legObj.add<RLegController>());
  l.effectPoint = Ref<Transform>(&foot.transform());
  l.boomEffect = burstTemplate();
}

GameObject& buildFighter(World& e, Character c, Side corner) {
  const Look& look = lookOf(c);
  const bool red = corner == Side::Red;
  GameObject& root = e.create(std::string(red ? "red-" : "blue-") + look.name);
  const Rig r{e, root, look, corner, Mirror{facing(corner)}, sidesOf(corner)};
  root.setTag(r.sd.root);
  RigidBody& body = buildBody(r);
  buildHead(r, body);
  // Arms: the back arm behind the body, the front one over everything.
  if (red) {
    buildArm<BackHandController, BackArmController>(e, root, body, look, corner, r.m, r.sd, kBackShoulder, true);
    buildArm<HandController, ArmController>(e, root, body, look, corner, r.m, r.sd, kShoulder, false);
  } else {
    buildArm<RBackHandController, RBackArmController>(e, root, body, look, corner, r.m, r.sd, kBackShoulder, true);
    buildArm<RHandController, RArmController>(e, root, body, look, corner, r.m, r.sd, kShoulder, false);
  }
  buildLeg(r, body);
  return root;
}

}  // namespace

const RigNumbers& rigNumbers() { return kRig; }

const char* characterName(Character c) { return lookOf(c).name; }

Template fighterTemplate(Character c, Side corner) {
  return [c, corner](World& e) -> GameObject& { return buildFighter(e, c, corner); };
}

}  // namespace ka::content
