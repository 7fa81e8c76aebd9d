// The physics bridge on real Box2D: bodies, hinges, the overlap query and contact delivery.

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "kit/probe.h"
#include "platform/physics/physics.h"

namespace ka::test {
namespace {

using Lines = std::vector<std::string>;

BodyDef weightless() {
  BodyDef d;
  d.gravityScale = 0;
  d.angularDamping = 0;
  return d;
}

BodyDef ofType(BodyType type) {
  BodyDef d;
  d.type = type;
  return d;
}

// Hinge settings, written the way a rig table reads.
struct Hinge {
  HingeDef def;
  Hinge& at(Vec2 anchor) {
    def.anchor = anchor;
    return *this;
  }
  Hinge& motor(float speed, float torque) {
    def.motor = {speed, torque};
    def.useMotor = true;
    return *this;
  }
  Hinge& limits(JointAngleLimits l) {
    def.limits = l;
    def.useLimits = true;
    return *this;
  }
  Hinge& unlimited() {
    def.useLimits = false;
    return *this;
  }
  Hinge& reference(float degrees) {
    def.referenceAngle = degrees;
    return *this;
  }
  operator HingeDef() const { return def; }
};

class PhysicsTest : public EngineTest {
 protected:
  GameObject& body(const std::string& name, Vec2 at, float rotation, BodyDef def, ColliderDef shape) {
    GameObject& o = engine.create(name);
    o.transform().setPosition(at);
    o.transform().setRotation(rotation);
    o.add<RigidBody>(def);
    o.add<Collider>(std::move(shape));
    return o;
  }
  GameObject& fixedShape(const std::string& name, Vec2 at, float rotation, ColliderDef shape, int layer = 0) {
    GameObject& o = engine.create(name);
    o.setLayer(layer);
    o.transform().setPosition(at);
    o.transform().setRotation(rotation);
    o.add<Collider>(std::move(shape));
    return o;
  }
  // A shoulder and an arm hanging on it by a hinge at the arm's left end.
  struct Rig {
    RigidBody& torso;
    RigidBody& arm;
    HingeJoint& hinge;
  };
  Rig rig(HingeDef hinge, BodyType torsoType = BodyType::Static, float armRotation = 30) {
    GameObject& torso =
        body("torso", {0, 0}, 0, torsoType == BodyType::Static ? ofType(BodyType::Static) : weightless(),
             ColliderDef::box({1, 2}));
    GameObject& arm = body("arm", {1, 0}, armRotation, weightless(), ColliderDef::box({1, 0.2f}));
    hinge.anchor = {-0.5f, 0};
    HingeJoint& h = arm.add<HingeJoint>(*torso.get<RigidBody>(), hinge);
    return {*torso.get<RigidBody>(), *arm.get<RigidBody>(), h};
  }
};

TEST_F(PhysicsTest, GravityPullsDynamicBodiesAndTheirObjectsFollow) {
  GameObject& ball = body("ball", {0, 10}, 0, {}, ColliderDef::circle(0.5f));
  GameObject& badge = engine.create("badge", &ball);
  badge.transform().setLocalPosition(Vec2{1, 0});
  GameObject& floor = body("floor", {0, -50}, 0, ofType(BodyType::Static), ColliderDef::box({4, 1}));
  GameObject& lift = body("lift", {5, 0}, 0, ofType(BodyType::Kinematic), ColliderDef::box({1, 1}));

  frame(30, 1.0 / 60);  // 0.5 s, 25 steps
  const RigidBody& rb = *ball.get<RigidBody>();
  const float fallen = 10 - rb.position().y;
  EXPECT_NEAR(fallen, 0.5f * 10 * 0.25f, 0.15f);
  EXPECT_LT(rb.velocity().y, -4.5f);
  EXPECT_EQ(ball.transform().position(), rb.position());
  EXPECT_NEAR(badge.transform().position().x, 1, 1e-5);
  EXPECT_NEAR(badge.transform().position().y, rb.position().y, 1e-5);
  EXPECT_EQ(floor.transform().position(), (Vec2{0, -50}));
  EXPECT_EQ(lift.transform().position(), (Vec2{5, 0}));
}

TEST_F(PhysicsTest, RotationIsInDegreesAndNeverWrapped) {
  GameObject& wheel = body("wheel", {}, 0, weightless(), ColliderDef::circle(0.5f));
  RigidBody& rb = *wheel.get<RigidBody>();
  rb.setAngularVelocity(720);
  EXPECT_NEAR(rb.angularVelocity(), 720, 1e-3);
  frame(60, 1.0 / 60);  // one second: 50 steps
  EXPECT_NEAR(rb.rotation(), 720, 0.5);
  EXPECT_NEAR(wheel.transform().rotation(), rb.rotation(), 1e-4);
}

TEST_F(PhysicsTest, MovingAnObjectFromCodeMovesItsBody) {
  GameObject& crate = body("crate", {0, 0}, 0, weightless(), ColliderDef::box({1, 1}));
  crate.transform().setPosition(Vec2{3, 4});
  crate.transform().setRotation(45);
  const RigidBody& rb = *crate.get<RigidBody>();
  EXPECT_NEAR(rb.position().x, 3, 1e-5);
  EXPECT_NEAR(rb.position().y, 4, 1e-5);
  EXPECT_NEAR(rb.rotation(), 45, 1e-4);
  EXPECT_TRUE(engine.physics().overlapCircle({3, 4.6f}, 0.05f, ~LayerMask(0)));  // a corner now points up
}

TEST_F(PhysicsTest, ASpawnedRigIsBuiltWhereItIsPlaced) {
  const Template rig = [](World& e) -> GameObject& {
    GameObject& torso = e.create("torso");
    torso.add<RigidBody>(weightless());
    torso.add<Collider>(ColliderDef::box({1, 2}));
    GameObject& arm = e.create("arm", &torso);
    arm.transform().setLocalPosition(Vec2{1, 0});
    arm.add<RigidBody>(weightless());
    arm.add<Collider>(ColliderDef::box({1, 0.2f}));
    arm.add<HingeJoint>(*torso.get<RigidBody>(), Hinge().at({-0.5f, 0}));
    return torso;
  };
  GameObject& root = engine.spawn(rig, Vec2{5, 2}, 90);
  GameObject& arm = *root.findChild("arm");
  EXPECT_NEAR(root.get<RigidBody>()->position().x, 5, 1e-5);
  EXPECT_NEAR(root.get<RigidBody>()->rotation(), 90, 1e-4);
  EXPECT_NEAR(arm.get<RigidBody>()->position().x, 5, 1e-5);
  EXPECT_NEAR(arm.get<RigidBody>()->position().y, 3, 1e-5);
  EXPECT_NEAR(arm.get<RigidBody>()->rotation(), 90, 1e-4);
  EXPECT_NEAR(arm.get<HingeJoint>()->jointAngle(), 0, 1e-4);
  EXPECT_NEAR(arm.get<HingeJoint>()->referenceAngle(), 0, 1e-4);
}

// A fighter's limbs are bodies on child objects of the body they hang on. Each object must end the
// step exactly where its own body is, whichever order Box2D keeps its bodies in.
TEST_F(PhysicsTest, ChildObjectsWithBodiesOfTheirOwnFollowThoseBodies) {
  const Template fighter = [](World& e) -> GameObject& {
    GameObject& torso = e.create("torso");
    torso.add<RigidBody>();
    torso.add<Collider>(ColliderDef::box({1, 2}));
    GameObject& arm = e.create("arm", &torso);
    arm.transform().setLocalPosition(Vec2{1, 0});
    arm.add<RigidBody>();
    arm.add<Collider>(ColliderDef::box({1, 0.2f}));
    arm.add<HingeJoint>(*torso.get<RigidBody>(), Hinge().at({-0.5f, 0}));
    GameObject& fist = e.create("fist", &arm);
    fist.transform().setLocalPosition(Vec2{0.6f, 0});
    fist.add<RigidBody>();
    fist.add<Collider>(ColliderDef::circle(0.15f));
    fist.add<HingeJoint>(*arm.get<RigidBody>(), Hinge().at({-0.1f, 0}));
    return torso;
  };
  GameObject& torso = engine.spawn(fighter, Vec2{0, 10}, 20);
  torso.get<RigidBody>()->setAngularVelocity(90);
  for (int i = 0; i < 40; ++i) {
    frame(1);
    for (const char* name : {"torso", "arm", "fist"}) {
      SCOPED_TRACE(testing::Message() << name << " after frame " << i);
      GameObject& o = name == std::string("torso") ? torso : *torso.findChild(name);
      const RigidBody& rb = *o.get<RigidBody>();
      ASSERT_NEAR(o.transform().position().x, rb.position().x, 1e-4);
      ASSERT_NEAR(o.transform().position().y, rb.position().y, 1e-4);
      ASSERT_NEAR(o.transform().rotation(), rb.rotation(), 1e-3);
    }
  }
  EXPECT_LT(torso.transform().position().y, 8) << "it did fall";
}

// Game code may give an object its body after its shape, e.g. in a created hook.
TEST_F(PhysicsTest, AColliderAttachedBeforeItsBodyHangsOnItOnceItComes) {
  for (const std::string where : {"same object", "child object"}) {
    SCOPED_TRACE(where);
    for (const auto& o : engine.objects()) engine.destroy(*o);
    frame(1);
    GameObject& crate = engine.create("crate");
    crate.transform().setPosition(Vec2{0, 10});
    GameObject& shapeHolder = where == "same object" ? crate : engine.create("lid", &crate);
    Collider& shape = shapeHolder.add<Collider>(ColliderDef::circle(0.5f));
    RigidBody& rb = crate.add<RigidBody>();
    EXPECT_EQ(shape.body(), &rb);
    EXPECT_GT(rb.mass(), 0.5f);
    frame(30);
    EXPECT_LT(rb.position().y, 9) << "it has mass, so it falls";
    EXPECT_FALSE(engine.physics().overlapCircle({0, 10}, 0.1f, ~LayerMask(0))) << "no shape left behind";
    EXPECT_TRUE(engine.physics().overlapCircle(rb.position(), 0.1f, ~LayerMask(0)));
  }
}

// ---- Hinges ----

// The arm is built turned 30 degrees counter-clockwise from the torso.
TEST_F(PhysicsTest, TheHingeAngleIsConnectedRotationMinusOwnMinusReference) {
  struct Reference {
    const char* name;
    std::optional<float> given;
    float reference, built;  // what the joint then reads as its reference and in the built pose
  } references[] = {{"the built pose", std::nullopt, -30, 0}, {"given as 0", 0.0f, 0, -30}};
  for (const Reference& ref : references)
    for (BodyType torsoType : {BodyType::Static, BodyType::Dynamic})
      for (float speed : {90.0f, -90.0f}) {
        SCOPED_TRACE(testing::Message() << "reference " << ref.name << ", "
                                        << (torsoType == BodyType::Static ? "static" : "dynamic") << " torso, speed "
                                        << speed);
        for (const auto& o : engine.objects()) engine.destroy(*o);
        frame(1);
        Hinge h = Hinge().motor(speed, 1000).unlimited();
        if (ref.given) h.reference(*ref.given);
        Rig r = rig(h, torsoType);
        EXPECT_NEAR(r.hinge.referenceAngle(), ref.reference, 1e-4);
        EXPECT_NEAR(r.hinge.jointAngle(), ref.built, 1e-4);
        const float armTurn = r.arm.rotation() - r.torso.rotation();
        frame(30, 1.0 / 60);
        const float angle = r.hinge.jointAngle();
        EXPECT_NEAR(angle, r.torso.rotation() - r.arm.rotation() - ref.reference, 1e-2);
        EXPECT_GT((angle - ref.built) * speed, 0) << "a positive motor speed drives the angle up";
        EXPECT_LT((r.arm.rotation() - r.torso.rotation() - armTurn) * speed, 0)
            << "up is the arm turning clockwise against the torso";
        EXPECT_NEAR(std::abs(angle - ref.built), 45, 5);  // 25 steps of 0.02 s at 90 deg/s
        EXPECT_NEAR(r.hinge.jointSpeed(), speed, 5);
      }
}

TEST_F(PhysicsTest, TheMotorDrivesTheHingeToItsLimit) {
  // Written the way the limb table writes them: min above max.
  const JointAngleLimits limits{20, -45};
  struct Case {
    float speed, rest;
  } cases[] = {{120, 20}, {-120, -45}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    for (const auto& o : engine.objects()) engine.destroy(*o);
    frame(1);
    Rig r = rig(Hinge().motor(c.speed, 1000).limits(limits));
    frame(90);
    EXPECT_NEAR(r.hinge.jointAngle(), c.rest, 1.0);
    EXPECT_EQ(r.hinge.limits(), limits);
  }
}

TEST_F(PhysicsTest, AReversedLimitPairIsKeptAsWrittenAndDoesNotAbort) {
  const JointAngleLimits reversed{-120, -130};
  Rig built = rig(Hinge().limits(reversed));
  EXPECT_EQ(built.hinge.limits(), reversed);

  GameObject& other = body("other", {0, 5}, 0, weightless(), ColliderDef::box({1, 0.2f}));
  HingeJoint& later = other.add<HingeJoint>(built.torso, Hinge().unlimited());
  later.setLimits(reversed);
  later.setUseLimits(true);
  later.setMotor({-30, 50});
  later.setUseMotor(true);
  EXPECT_EQ(later.limits(), reversed);

  frame(150);
  EXPECT_EQ(built.hinge.limits(), reversed);
  EXPECT_EQ(later.limits(), reversed);
  // Both start at 0, outside the range; Box2D brings them into it, give or take its angular slop.
  for (const HingeJoint* h : {&built.hinge, &later}) {
    EXPECT_GE(h->jointAngle(), -133);
    EXPECT_LE(h->jointAngle(), -117);
  }
}

// ---- The overlap query ----

TEST_F(PhysicsTest, OverlapCircleTestsTheExactShapesOnTheMaskedLayers) {
  // A 2x2 box turned 45 degrees: a diamond reaching 1.414 along the axes, inside a 2.83 wide AABB.
  fixedShape("diamond", {0, 0}, 45, ColliderDef::box({2, 2}), 5);
  fixedShape("disc", {10, 0}, 0, ColliderDef::circle(1), 2);
  body("falling", {20, 0}, 30, {}, ColliderDef::box({1, 1}));  // layer 0, dynamic
  GameObject& hidden = fixedShape("hidden", {30, 0}, 0, ColliderDef::box({2, 2}), 5);
  hidden.setActive(false);
  // A right triangle, wound both ways: its bounds cover (1.2, 1.2), the triangle does not.
  fixedShape("clockwise", {40, 0}, 0, ColliderDef::polygon({{0, 0}, {0, 2}, {2, 0}}), 1);
  fixedShape("anticlockwise", {50, 0}, 0, ColliderDef::polygon({{0, 0}, {2, 0}, {0, 2}}), 1);
  // Scaled twice: a unit box offset by (2, 0) becomes a 2 x 2 box around (4, 0).
  GameObject& scaled = engine.create("scaled");
  scaled.transform().setPosition(Vec2{60, 0});
  scaled.transform().setLocalScale({2, 2, 1});
  scaled.setLayer(7);
  scaled.add<Collider>(ColliderDef::box({1, 1}, {2, 0}));
  // A circle on a scaled child of a turned body: local (1, 0) of a body turned 90 is straight up.
  GameObject& turned = body("turned", {70, 0}, 90, weightless(), ColliderDef::box({0.2f, 0.2f}));
  GameObject& knob = engine.create("knob", &turned);
  knob.setLayer(8);
  knob.transform().setLocalPosition(Vec2{1, 0});
  knob.transform().setLocalScale({2, 2, 1});
  knob.add<Collider>(ColliderDef::circle(0.25f));

  struct Case {
    Vec2 at;
    float radius;
    LayerMask mask;
    bool hit;
    const char* why;
  } cases[] = {
      {{0, 0}, 0.1f, layerBit(5), true, "inside, on its layer"},
      {{0, 0}, 0.1f, layerBit(6), false, "inside, off its layer"},
      {{0, 0}, 0.1f, layerBit(6) | layerBit(5), true, "one of the mask's layers"},
      {{1.2f, 1.2f}, 0.1f, layerBit(5), false, "in the AABB's corner but outside the diamond"},
      {{1.2f, 0}, 0.3f, layerBit(5), true, "reaching the diamond's tip"},
      {{2, 0}, 0.3f, layerBit(5), false, "short of the tip"},
      {{11.3f, 0}, 0.2f, layerBit(2), false, "short of the disc"},
      {{11.3f, 0}, 0.4f, layerBit(2), true, "touching the disc"},
      {{20, 0}, 0.1f, layerBit(0), true, "a dynamic body's shape"},
      {{30, 0}, 0.5f, layerBit(5), false, "a hidden collider"},
      {{0, 0}, 0, layerBit(5), false, "a circle of no size"},
      {{40.4f, 0.4f}, 0.1f, layerBit(1), true, "inside the clockwise triangle"},
      {{41.2f, 1.2f}, 0.1f, layerBit(1), false, "beyond the clockwise triangle's long side"},
      {{50.4f, 0.4f}, 0.1f, layerBit(1), true, "inside the anticlockwise triangle"},
      {{51.2f, 1.2f}, 0.1f, layerBit(1), false, "beyond the anticlockwise triangle's long side"},
      {{64.9f, 0}, 0.05f, layerBit(7), true, "inside the scaled box's far edge"},
      {{65.1f, 0}, 0.05f, layerBit(7), false, "beyond the scaled box"},
      {{62.5f, 0}, 0.4f, layerBit(7), false, "between the scaled object's origin and its box"},
      {{70, 1.45f}, 0.01f, layerBit(8), true, "inside the scaled knob"},
      {{70, 1.55f}, 0.01f, layerBit(8), false, "beyond the scaled knob"},
      {{71, 0}, 0.3f, layerBit(8), false, "where the knob would be unturned"},
  };
  for (const Case& c : cases) EXPECT_EQ(engine.physics().overlapCircle(c.at, c.radius, c.mask), c.hit) << c.why;

  hidden.setActive(true);
  EXPECT_TRUE(engine.physics().overlapCircle({30, 0}, 0.5f, layerBit(5))) << "shown again";
}

// ---- Contacts ----

TEST(PhysicsContacts, ContactsBeginAfterTheStepForBothObjectsUnlessTheirLayersAreApart) {
  for (bool apart : {false, true}) {
    SCOPED_TRACE(apart ? "layers apart" : "layers collide");
    Journal journal;
    Engine engine;
    if (apart) engine.physics().setLayersCollide(3, 4, false);
    EXPECT_EQ(engine.physics().layersCollide(3, 4), !apart);
    EXPECT_EQ(engine.physics().layersCollide(4, 3), !apart);
    EXPECT_TRUE(engine.physics().layersCollide(3, 3));

    GameObject& ground = engine.create("ground");
    ground.setLayer(4);
    ground.add<Collider>(ColliderDef::box({10, 1}));
    ground.add<Probe>(journal, "ground");
    GameObject& ball = engine.create("ball");
    ball.setLayer(3);
    ball.transform().setPosition(Vec2{0, 2});
    ball.add<RigidBody>();
    ball.add<Collider>(ColliderDef::circle(0.25f));
    // Changing the world in a contact hook is safe: Box2D is not stepping then.
    ball.add<Probe>(journal, "ball", ProbeActions{.contact = [&](Probe& p, GameObject&) {
                      GameObject& spark = p.engine().create("spark");
                      spark.transform().setPosition(Vec2{0, 5});
                      spark.add<RigidBody>();
                      spark.add<Collider>(ColliderDef::circle(0.1f));
                      p.gameObject().transform().setPosition(Vec2{0, 3});
                    }});

    for (int i = 0; i < 100 && journal.only("contact").empty(); ++i) {
      journal.clear();
      engine.frame(0.02);  // one step a frame
    }
    if (apart) {
      EXPECT_TRUE(journal.only("contact").empty());
      EXPECT_LT(ball.transform().position().y, -5) << "fell through the ground";
      continue;
    }
    Lines got = journal.without("frame");
    ASSERT_EQ(got.size(), 4u) << testing::PrintToString(got);
    EXPECT_EQ(got[0], "ground.step");
    EXPECT_EQ(got[1], "ball.step");
    EXPECT_TRUE((got[2] == "ground.contact(ball)" && got[3] == "ball.contact(ground)") ||
                (got[2] == "ball.contact(ground)" && got[3] == "ground.contact(ball)"));
    // Begin only: no repeats while they touch or after the ball was lifted off.
    journal.clear();
    for (int i = 0; i < 20; ++i) engine.frame(0.02);
    EXPECT_EQ(journal.only("contact").size(), 0u);
  }
}

TEST(PhysicsLayers, AChangeOfLayerOrOfTheTableReachesBodiesAlreadyTouching) {
  for (const std::string change : {"the table", "the crate's layer"}) {
    SCOPED_TRACE(change);
    Engine engine;
    if (change != "the table") engine.physics().setLayersCollide(3, 4, false);
    // A crate resting on a floor; then the two stop colliding.
    GameObject& floor = engine.create("floor");
    floor.setLayer(4);
    floor.add<Collider>(ColliderDef::box({10, 1}));
    GameObject& crate = engine.create("crate");
    crate.setLayer(change == "the table" ? 3 : 5);
    crate.transform().setPosition(Vec2{0, 1});
    crate.add<RigidBody>();
    crate.add<Collider>(ColliderDef::box({1, 1}));
    for (int i = 0; i < 60; ++i) engine.frame(kFrame);
    ASSERT_NEAR(crate.transform().position().y, 1, 0.05) << "resting on the floor";

    if (change == "the table")
      engine.physics().setLayersCollide(3, 4, false);
    else
      crate.setLayer(3);
    for (int i = 0; i < 30; ++i) engine.frame(kFrame);
    EXPECT_LT(crate.transform().position().y, 0) << "falls through";
  }
}

TEST_F(PhysicsTest, ContactsGoToTheObjectOfTheColliderThatTouched) {
  // A head on a child object, without a body of its own: its shape hangs on the fighter's body.
  GameObject& fighter = body("fighter", {0, 3}, 0, {}, ColliderDef::box({1, 1}));
  fighter.add<Probe>(journal, "fighter");
  GameObject& head = engine.create("head", &fighter);
  head.transform().setLocalPosition(Vec2{0, -1.5f});  // below, so the head lands first
  head.add<Collider>(ColliderDef::circle(0.4f));
  head.add<Probe>(journal, "head");
  GameObject& floor = fixedShape("floor", {0, 0}, 0, ColliderDef::box({10, 1}));
  floor.add<Probe>(journal, "floor");
  for (int i = 0; i < 120 && journal.only("contact").empty(); ++i) frame(1);
  EXPECT_EQ(head.get<Collider>()->body(), fighter.get<RigidBody>());
  const Lines contacts = journal.only("contact");
  ASSERT_EQ(contacts.size(), 2u) << testing::PrintToString(contacts);
  EXPECT_TRUE(journal.has("head.contact(floor)"));
  EXPECT_TRUE(journal.has("floor.contact(head)"));
}

// ---- Forces and mass ----

TEST_F(PhysicsTest, TheCentreOfMassIsSetInTheBodysOwnCoordinatesAndKeepsItsInertia) {
  GameObject& plain = body("plain", {-5, 0}, 90, weightless(), ColliderDef::box({1, 1}));
  GameObject& moved = body("moved", {2, 3}, 90, weightless(), ColliderDef::box({1, 1}));
  RigidBody& rb = *moved.get<RigidBody>();
  rb.setCenterOfMass({1, 0});
  EXPECT_NEAR(rb.centerOfMass().x, 1, 1e-5);
  EXPECT_NEAR(rb.centerOfMass().y, 0, 1e-5);
  EXPECT_NEAR(rb.worldCenterOfMass().x, 2, 1e-5);  // turned 90 degrees, +x of the body points up
  EXPECT_NEAR(rb.worldCenterOfMass().y, 4, 1e-5);
  EXPECT_NEAR(rb.mass(), plain.get<RigidBody>()->mass(), 1e-5);

  // The same torque turns both alike: the inertia about the centre was kept.
  plain.get<RigidBody>()->addTorque(10);
  rb.addTorque(10);
  frame(1, 0.02);
  EXPECT_GT(rb.angularVelocity(), 0);
  EXPECT_NEAR(rb.angularVelocity(), plain.get<RigidBody>()->angularVelocity(), 1e-3);

  // Hiding gives the shape back and showing makes it again; the centre stays where it was put.
  moved.setActive(false);
  moved.setActive(true);
  EXPECT_NEAR(rb.centerOfMass().x, 1, 1e-5);
  EXPECT_NEAR(rb.centerOfMass().y, 0, 1e-5);

  // A template sets it before the body exists; it holds once the body and its shape are made.
  const Template weighted = [](World& e) -> GameObject& {
    GameObject& o = e.create("weighted");
    o.add<RigidBody>(weightless()).setCenterOfMass({0, -0.4f});
    o.add<Collider>(ColliderDef::box({1, 1}));
    return o;
  };
  RigidBody& spawned = *engine.spawn(weighted, Vec2{-10, 0}, 90).get<RigidBody>();
  EXPECT_NEAR(spawned.centerOfMass().y, -0.4f, 1e-5);
  EXPECT_NEAR(spawned.worldCenterOfMass().x, -10 + 0.4f, 1e-5);
}

TEST_F(PhysicsTest, ATorqueActsForTheComingStepOnly) {
  for (float torque : {5.0f, -5.0f}) {
    SCOPED_TRACE(torque);
    GameObject& o = body("spinner", {}, 0, weightless(), ColliderDef::box({1, 1}));
    RigidBody& rb = *o.get<RigidBody>();
    rb.addTorque(torque);
    frame(1, 0.02);
    const float spin = rb.angularVelocity();
    EXPECT_GT(spin * torque, 0) << "counter-clockwise for a positive torque";
    frame(3, 0.02);
    EXPECT_NEAR(rb.angularVelocity(), spin, 1e-4);
    EXPECT_GT(rb.rotation() * torque, 0);
    engine.destroy(o);
    frame(1, 0.02);
  }
}

TEST_F(PhysicsTest, ARelativeImpulseIsGivenInTheBodysOwnFrame) {
  struct Case {
    const char* name;
    bool relative;
    Vec2 impulse, velocityTimesMass;
  } cases[] = {
      {"relative +x of a body turned 90", true, {2, 0}, {0, 2}},
      {"relative +y of a body turned 90", true, {0, 2}, {-2, 0}},
      {"world +x", false, {2, 0}, {2, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& o = body("puck", {}, 90, weightless(), ColliderDef::box({1, 1}));
    RigidBody& rb = *o.get<RigidBody>();
    if (c.relative)
      rb.addRelativeImpulse(c.impulse);
    else
      rb.addImpulse(c.impulse);
    EXPECT_NEAR(rb.velocity().x * rb.mass(), c.velocityTimesMass.x, 1e-4);
    EXPECT_NEAR(rb.velocity().y * rb.mass(), c.velocityTimesMass.y, 1e-4);
    EXPECT_NEAR(rb.angularVelocity(), 0, 1e-4) << "at the centre: no spin";
    engine.destroy(o);
    frame(1);
  }
}

}  // namespace
}  // namespace ka::test

namespace ka::test {
namespace {

// A limb like a forearm with its fist, balanced on its pivot by a counterweight as the rigs build
// them: while the motor is off, the limit servo brings it inside newly written limits within a few
// steps and holds it there (Box2D alone stops it just outside, at its angular slop).
class LimitServoTest : public EngineTest {
 protected:
  HingeJoint& limb(float limitTorque, float closing = 0) {
    GameObject& post = engine.create("post");
    RigidBody& base = post.add<RigidBody>(BodyDef{.type = BodyType::Static});
    post.add<Collider>(ColliderDef::box({0.5f, 0.5f}));
    GameObject& arm = engine.create("arm");
    arm.transform().setPosition(Vec2{0, 0});
    BodyDef d;
    d.gravityScale = 0;
    arm.add<RigidBody>(d);
    arm.add<Collider>(ColliderDef::circle(0.8f, {5, 0}));   // the fist
    arm.add<Collider>(ColliderDef::circle(0.8f, {-5, 0}));  // its counterweight
    HingeDef h;
    h.limits = {0, 5};
    h.useLimits = true;
    h.limitTorque = limitTorque;
    h.limitClosing = closing;
    return arm.add<HingeJoint>(base, h);
  }
};

TEST_F(LimitServoTest, HoldsAFarMassLimbOnItsLimitsWhileTheMotorIsOff) {
  HingeJoint& held = limb(20000);
  frame(5);
  held.setLimits({-70, -75});  // as a kick writes them: min above max
  frame(8);
  EXPECT_NEAR(held.jointAngle(), -72.5f, 3);
  EXPECT_EQ(held.limits(), (JointAngleLimits{-70, -75}));
  EXPECT_FALSE(held.useMotor()) << "the servo leaves the game's motor record alone";
  frame(60);
  EXPECT_NEAR(held.jointAngle(), -72.5f, 3.5f) << "and it stays there";
}

TEST_F(LimitServoTest, StandsAsideWhileTheMotorRuns) {
  HingeJoint& driven = limb(20000);
  driven.setLimits({-90, 90});
  driven.setMotor({120, 50000});
  driven.setUseMotor(true);
  frame(30);
  EXPECT_GT(driven.jointAngle(), 40) << "the game's motor drives the limb, not the servo";
}

TEST_F(LimitServoTest, ClosingLimitsBringALimbInAtTheirPaceAndOpeningOnesApplyAtOnce) {
  // A limb far out, as a punch leaves it, and its guard written again: without a closing pace it is
  // back within a few steps; at 300 degrees a second, 90 degrees take about 0.3 s.
  for (float closing : {0.0f, 300.0f}) {
    SCOPED_TRACE(closing);
    HingeJoint& j = limb(20000, closing);
    j.setLimits({90, 95});
    frame(60);
    ASSERT_NEAR(j.jointAngle(), 92.5f, 3);
    j.setLimits({0, 5});
    EXPECT_EQ(j.limits(), (JointAngleLimits{0, 5})) << "read back as written";
    frame(6);  // 0.1 s
    if (closing > 0)
      EXPECT_NEAR(j.jointAngle(), 90 - closing * 0.1f, 8) << "on its way";
    else
      EXPECT_LT(j.jointAngle(), 10) << "back at once";
    frame(18);  // 0.4 s in all
    EXPECT_NEAR(j.jointAngle(), 2.5f, 3.5f) << "home, within its limits";
    // Wider limits, or limits the limb is already inside, take hold at once.
    j.setLimits({-90, 95});
    j.setMotor({-600, 50000});
    j.setUseMotor(true);
    frame(6);
    EXPECT_LT(j.jointAngle(), -30);
    j.setUseMotor(false);
    engine.destroy(j.gameObject());
    frame(1);
  }
}

}  // namespace
}  // namespace ka::test
