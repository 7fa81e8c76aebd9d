// The fighters: one rig for all six characters, drawn six ways, built for either corner.
//
// The rig (red fighter, facing +x; the blue fighter is its mirror image). Units are world units; a
// fighter stands about 15.4 tall, feet on y = 0 of its root.
//
//   body    a weeble: a trapezoid torso over a round bottom (radius 3.4), neck at y = 10, bottom at
//           y = 0, its origin at y = 5 (kBodyOrigin). Its centre of mass is moved to (0, -7) in its
//           own frame, 2 under the floor line, and the heavy body (about 52, the rest of the
//           fighter about 9) brings the whole fighter's centre of mass down to the floor line, 3.4
//           under the centre of the round bottom: it rocks back upright by itself like a weighted
//           toy, in slow motion too, where the righting torque is off. With the body's origin at
//           the neck the fighter's centre of mass sat above the round bottom's centre, and without
//           the torque both fighters lay on their sides within two seconds.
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
//           (-120..-125) swings it up to head height 5.5 in front, past the other's body (its
//           own layer, layers.h).
// At a fighting distance of 5 to 10 between the bodies, a fist at full reach meets the other head;
// the fighters start 16 apart and hop towards each other. A glove in guard sits 5.3 in front of the
// body, so two raised guards would meet 12.8 apart, out of reach: gloves in guard pass each other,
// and so do two punches thrown at once, while a punch still meets a guard (GuardLayer, layers.h).
// With every glove meeting every glove, two players punching to the same beat stood guard to guard
// for minutes on end.
//
// The numbers (rigNumbers()), measured with headless bot matches (bench/match_stats.py):
//   gravity -60: fighters 15 tall under the usual -10 would drift like balloons; at -60 a hop is a
//            quick bounce and a knocked body lands in a fraction of a second.
//   hands: speed 720 deg/s, torque 9000; arms: speed 600 deg/s, torque 12000. A punch reaches its
//            punch lock about 0.07 s after the press, well inside the 0.2 s cut-off. Fists and feet
//            are bullets (continuous collision), since at the top of a swing they can pass 2 units
//            in a 0.02 s step.
//   densities 0.8 (body), 0.1 (upper arm), 0.15 (glove, head), 0.25 (boot; 0.1 in kick mode, see
//            kKickBootDensity): light limbs and head
//            on a heavy body keep the fighter's centre of mass low (see body above), and a
//            fighter's own punches do not rock it off its feet.
//   returnTorque 800 per degree: the body stands back up after a barrage; 99% of frames within 60
//            degrees of upright in kick matches.
//   angular damping 9: the round bottom's rocking dies down within a few tenths of a second. With 3,
//            a fighter kicked onto its back in slow motion, where only its weight rights it, rocked
//            there for up to 1.8 s of game time, and both fighters stood in 76% of a kick match's
//            frames at worst (84% now).
//   jumpX 300, jumpY 44: a hop lifts a standing fighter about 1.6 and carries it towards the other.
//            The sideways part is large enough that a fighter leaning back by up to 20 degrees still
//            hops forwards: with less, a fighter rocked back by its own punches hopped away, the
//            more so the further it leaned, and in slow motion fell over backwards.
//   head recoil (-72, 30) in the head's frame: a clear snap back on a head of about 2.5.
//   ground probe: a circle about the centre of the round bottom, 0.6 larger than it. It reads the
//            floor at any tilt the round bottom rests on, lying on the side included, and not once a
//            hop has lifted the bottom 0.6 clear, so presses in quick succession cannot stack their
//            hops into a launch (a probe of radius 4.2 at the bottom point still read ground 4 units
//            up, and mashing sent a fighter above the top of the view).
//   limits hold with a servo torque of 40000 while the motor is off (HingeDef::limitTorque).

#include "rigs/fighters.h"

#include <cmath>

#include "art/palette.h"
#include "core/fighter_tags.h"
#include "core/game_state.h"
#include "fighter/body.h"
#include "fighter/head_controller.h"
#include "fighter/leg_controller.h"
#include "fighter/limb_controller.h"
#include "platform/engine/world.h"
#include "platform/physics/physics.h"
#include "rigs/fighter_art.h"
#include "rigs/guard_layer.h"
#include "rigs/hit_burst.h"
#include "rigs/layers.h"
#include "rigs/traits.h"

namespace ka::content {

using namespace rig;

namespace {

constexpr RigNumbers kRig{
    -60,  // gravity
    720,
    9000,  // hand speed, torque
    600,
    12000,  // arm speed, torque
    800,    // righting torque per degree
    300,
    44,  // hop
    -72,
    30,                  // head recoil (red; the blue head mirrors it)
    kBaseRadius + 0.6f,  // ground probe, about the centre of the round bottom
    40000,               // how hard the limits hold a limb while its motor is off
    300,                 // how fast a let-go arm comes back into its guard
};

struct Sides {
  const char *root, *body, *head;
  int bodyLayer, headLayer, fistLayer, limbLayer, footLayer, guardLayer, blockLayer, wideKickLayer;
};

const Sides& sidesOf(Side c) {
  static const Sides red{"Left",
                         bodyTag(Side::Red),
                         headTag(Side::Red),
                         layers::kRedBody,
                         layers::kRedHead,
                         layers::kRedFist,
                         layers::kRedLimb,
                         layers::kRedFoot,
                         layers::kRedGuard,
                         layers::kRedBlock,
                         layers::kRedWideKick};
  static const Sides blue{"Right",
                          bodyTag(Side::Blue),
                          headTag(Side::Blue),
                          layers::kBlueBody,
                          layers::kBlueHead,
                          layers::kBlueFist,
                          layers::kBlueLimb,
                          layers::kBlueFoot,
                          layers::kBlueGuard,
                          layers::kBlueBlock,
                          layers::kBlueWideKick};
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

HingeDef hinge(JointAngleLimits limits, float maxTorque, float closing = 0) {
  HingeDef h;
  h.limits = limits;
  h.useLimits = true;
  h.motor = {0, maxTorque};
  h.useMotor = false;
  h.referenceAngle = 0;  // angles count from the template frame, so the rig starts in its guard
  h.limitTorque = kRig.limitTorque;
  h.limitClosing = closing;
  return h;
}

template <class Hand, class Arm>
void buildArm(World& e, GameObject& root, RigidBody& body, const Look& look, const Trait& trait, Side corner,
              const Mirror& m, const Sides& sd, Vec2 shoulder, bool back) {
  const float gloveDensity = kGloveDensity * trait.gloveDensity;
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
  const float armMass = kUpperArm * 1.1f * kArmDensity, handMass = 2 * circleMass(kFistRadius, gloveDensity);
  counterweight(e, arm, armDir * -kUpperArm, (armMass * kUpperArm / 2 + handMass * kUpperArm) / kUpperArm,
                sd.limbLayer);
  arm.add<HingeJoint>(body, hinge(limbs::arm(corner).guard, kRig.armMaxTorque, kRig.armReturn));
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
  glove.density = gloveDensity;
  glove.friction = 0.3f;
  hand.add<Collider>(glove);
  counterweight(e, hand, handDir * -kForearm, circleMass(kFistRadius, gloveDensity), sd.limbLayer);
  // The forearm up to the glove: massless, so the limb swings as before.
  GameObject& forearm = e.create("forearm", &hand);
  forearm.setLayer(sd.blockLayer);
  ColliderDef bar = ColliderDef::box({kForearm - kFistRadius, kForearmWidth}, handDir * ((kForearm - kFistRadius) / 2),
                                     m.angle(kHandZero));
  bar.density = 0;
  forearm.add<Collider>(bar);
  GuardLayer& guard = hand.add<GuardLayer>();
  guard.side = corner;
  guard.punching = sd.fistLayer;
  guard.guarding = sd.guardLayer;
  guard.forearm = Ref<GameObject>(&forearm);
  guard.blocking = sd.blockLayer;
  guard.passing = sd.limbLayer;
  GameObject& fist = e.create("fist", &hand);
  fist.transform().setLocalPosition(handDir * kForearm);
  hand.add<HingeJoint>(armBody, hinge(limbs::hand(corner).guard, kRig.handMaxTorque, kRig.armReturn));
  Hand& hc = hand.add<Hand>();
  hc.handMotorTorque = kRig.handMotorTorque;
  hc.handMaxTorque = kRig.handMaxTorque;
  hc.effectPoint = Ref<Transform>(&fist.transform());
  hc.boomEffect = burstTemplate();
  const Sides& them = sidesOf(other(corner));
  hc.blockedBy = layerBit(them.guardLayer) | layerBit(them.blockLayer);
}

/// What every part of one fighter is built with.
struct Rig {
  World& e;
  GameObject& root;
  const Look& look;
  const Trait& trait;
  Side corner;
  Mirror m;
  const Sides& sd;
};

RigidBody& buildBody(const Rig& r) {
  GameObject& bodyObj = part(r.e, r.root, "body", r.m.p(kBodyOrigin), 0, r.sd.bodyLayer, 3);
  bodyObj.setTag(r.sd.body);
  drawBody(*bodyObj.get<Shape>(), r.look, r.corner, r.m);
  RigidBody& body = bodyObj.add<RigidBody>(BodyDef{.angularDamping = r.trait.angularDamping});
  std::vector<Vec2> torsoPoints = r.m.pts(kTorso);
  for (Vec2& q : torsoPoints) q = q + kNeckInBody;
  ColliderDef torso = ColliderDef::polygon(torsoPoints);
  torso.density = kBodyDensity * r.trait.bodyDensity;
  bodyObj.add<Collider>(torso);
  const Vec2 baseCenter = kBaseCenter + kNeckInBody;
  ColliderDef base = ColliderDef::circle(kBaseRadius, baseCenter);
  base.density = kBodyDensity * r.trait.bodyDensity;
  base.friction = 0.8f;
  bodyObj.add<Collider>(base);
  // The probe is the round bottom grown by a margin: it reads the floor at any tilt the bottom
  // rests on, and not once a hop has lifted the bottom clear.
  GameObject& probe = r.e.create("groundCheck", &bodyObj);
  probe.transform().setLocalPosition(baseCenter);
  BodyBalance& b = r.corner == Side::Red ? static_cast<BodyBalance&>(bodyObj.add<Torque>())
                                         : static_cast<BodyBalance&>(bodyObj.add<RightBody>());
  b.returnTorque = kRig.returnTorque * r.trait.returnTorque;
  b.groundCheck = Ref<Transform>(&probe.transform());
  b.whatIsGround = layerBit(layers::kGround);
  b.groundCheckRadius = kRig.groundCheckRadius;
  b.jumpX = kRig.jumpX * r.trait.jumpX * r.m.f;
  b.jumpY = kRig.jumpY * r.trait.jumpY;
  return body;
}

void buildHead(const Rig& r, RigidBody& body) {
  GameObject& headObj = part(r.e, r.root, "head", r.m.p(kHeadAt), 0, r.sd.headLayer, 4);
  headObj.setTag(r.sd.head);
  drawHead(*headObj.get<Shape>(), r.look, r.m);
  headObj.add<RigidBody>(BodyDef{.angularDamping = 2});
  ColliderDef skull = ColliderDef::circle(kHeadRadius);
  skull.density = kHeadDensity;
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
  const float bootDensity = state::ads::kickBoxing ? kKickBootDensity : kBootDensity;
  boot.density = bootDensity;
  legObj.add<Collider>(boot);
  counterweight(r.e, legObj, legDir * -kLeg, circleMass(kFootRadius, bootDensity), r.sd.limbLayer);
  GameObject& foot = r.e.create("foot", &legObj);
  foot.transform().setLocalPosition(legDir * kLeg);
  legObj.add<HingeJoint>(body, hinge(limbs::leg(r.corner).stance, 0));
  LegJoint& l = r.corner == Side::Red ? static_cast<LegJoint&>(legObj.add<LegController>())
                                      : static_cast<LegJoint&>(legObj.add<RLegController>());
  l.effectPoint = Ref<Transform>(&foot.transform());
  l.wideKickLayer = r.sd.wideKickLayer;
  l.passes = layerBit(sidesOf(other(r.corner)).bodyLayer);
  // Over the bodies (3) and heads (4), under the front arms (6).
  l.wideKickOrder = 5;
  l.boomEffect = burstTemplate();
}

GameObject& buildFighter(World& e, Character c, Side corner) {
  const Look& look = lookOf(c);
  const bool red = corner == Side::Red;
  GameObject& root = e.create(std::string(red ? "red-" : "blue-") + look.name);
  const Rig r{e, root, look, traitOf(c), corner, Mirror{facing(corner)}, sidesOf(corner)};
  root.setTag(r.sd.root);
  RigidBody& body = buildBody(r);
  buildHead(r, body);
  // Arms: the back arm behind the body, the front one over everything.
  if (red) {
    buildArm<BackHandController, BackArmController>(e, root, body, look, r.trait, corner, r.m, r.sd, kBackShoulder,
                                                    true);
    buildArm<HandController, ArmController>(e, root, body, look, r.trait, corner, r.m, r.sd, kShoulder, false);
  } else {
    buildArm<RBackHandController, RBackArmController>(e, root, body, look, r.trait, corner, r.m, r.sd, kBackShoulder,
                                                      true);
    buildArm<RHandController, RArmController>(e, root, body, look, r.trait, corner, r.m, r.sd, kShoulder, false);
  }
  buildLeg(r, body);
  return root;
}

}  // namespace

const RigNumbers& rigNumbers() { return kRig; }

Template fighterTemplate(Character c, Side corner) {
  return [c, corner](World& e) -> GameObject& { return buildFighter(e, c, corner); };
}

}  // namespace ka::content
