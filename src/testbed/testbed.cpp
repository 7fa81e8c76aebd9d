// The seam's own bench: bodies that fall and collide, a hinged arm whose motor a button switches,
// a label that counts contacts, a click sound and a routine-driven blink. Every piece of the seam
// shows up here, so a glance at a screenshot tells whether the engine works.

#include <cstdio>
#include <string>

#include "art/ui_kit.h"
#include "platform/audio/synth.h"
#include "platform/engine/camera.h"
#include "platform/engine/sound.h"
#include "platform/engine/world.h"
#include "platform/files/store.h"
#include "platform/physics/physics.h"
#include "platform/ui/ui.h"
#include "testbed/testbed.h"

namespace ka::content {

namespace {

constexpr int kGroundLayer = 8;

// Palette: dusk sky, warm floor, bright props.
constexpr Color kSky = Color::hex(0x1d2b45);
constexpr Color kFloorTop = Color::hex(0x8a5a3c);
constexpr Color kFloorBottom = Color::hex(0x4a2d1e);
using palette::kInk;
const Color kProps[] = {Color::hex(0xe8453c), Color::hex(0x2f7de1), Color::hex(0xf2c230),
                        Color::hex(0x3fbf6f), Color::hex(0xb565e0), Color::hex(0xf08a2e)};

/// Counts every contact its body begins, into the controller's total.
class ContactCounter : public Behaviour {
 public:
  // The total is borrowed, not owned: it must outlive the object that carries this counter.
  explicit ContactCounter(int* total) : total_(total) {}
  // The other object is not looked at, so floor, walls, arm and props all count alike.
  void onContactBegin(GameObject&) override { ++*total_; }

 private:
  int* total_;
};

/// Blinks its object's shape on a routine: half a second on, half a second off, in game time.
class Blinker : public Behaviour {
 public:
  void onStart() override { startRoutine(Blink()); }

 private:
  // The shape is fetched once and held across the waits, so the object needs its Shape before this
  // routine starts and must keep it. The loop has no end of its own.
  Routine Blink() {
    Shape* shape = gameObject().get<Shape>();
    for (;;) {
      shape->setTint({1, 1, 1, 1});
      co_await seconds(0.5);
      shape->setTint({0.25f, 0.25f, 0.3f, 1});
      co_await seconds(0.5);
    }
  }
};

/// Wires the controls to the world and keeps the labels current.
class TestbedController : public Behaviour {
 public:
  void onStart() override {
    World& e = engine();
    arm_ = Ref<HingeJoint>(e.findWithTag("TestbedArm")->get<HingeJoint>());
    click_ = Ref<SoundEmitter>(gameObject().get<SoundEmitter>());
    contactsLabel_ = Ref<Label>(findLabel("contacts"));
    motorLabel_ = Ref<Label>(findLabel("motor-state"));
    clockLabel_ = Ref<Label>(findLabel("clock"));
    // Counts the starts of this scene in the saved store, so persistence shows on screen.
    e.store().add("TestbedRuns", 1);
    const int runs = e.store().get("TestbedRuns");
    if (Label* l = findLabel("runs")) l->setText("runs: " + std::to_string(runs));
    bind("motor", [this] { toggleMotor(); });
    bind("drop", [this] { drop(); });
    bind("slow", [this] {
      Clock& c = engine().clock();
      c.setTimeScale(c.timeScale() == 1 ? 0.4 : 1);
    });
    bind("pause", [this] {
      Clock& c = engine().clock();
      c.setTimeScale(c.timeScale() == 0 ? 1 : 0);
    });
  }

  void onFrame() override {
    if (Label* l = contactsLabel_.get()) l->setText("contacts: " + std::to_string(contacts));
    if (Label* l = motorLabel_.get(); l && arm_) {
      char buf[64];
      // The plus flag prints the sign of positive angles too, and the two escaped bytes are the
      // degree sign in UTF-8, as in "motor on  +35" followed by that sign.
      std::snprintf(buf, sizeof buf, "motor %s  %+.0f\xC2\xB0", arm_->useMotor() ? "on" : "off", arm_->jointAngle());
      l->setText(buf);
    }
    if (Label* l = clockLabel_.get()) {
      char buf[64];
      const Clock& c = engine().clock();
      std::snprintf(buf, sizeof buf, "t %.1f s  x%.1f", c.time(), c.timeScale());
      l->setText(buf);
    }
  }

  // Public because buildWorld hands its address to the first props. The counters on the props
  // write here, so the controller must outlive them.
  int contacts = 0;

 private:
  Label* findLabel(const char* name) {
    for (const auto& o : engine().objects())
      if (o->name() == name) return o->get<Label>();
    return nullptr;
  }
  void bind(const char* name, std::function<void()> fn) {
    if (Button* b = UiSystem::of(engine()).control(name))
      b->onClick([this, fn = std::move(fn)] {
        if (SoundEmitter* s = click_.get()) s->play();
        fn();
      });
  }
  void toggleMotor() {
    HingeJoint* arm = arm_.get();
    if (!arm) return;
    if (!arm->useMotor()) {
      JointMotor m = arm->motor();
      m.motorSpeed = -m.motorSpeed;
      arm->setMotor(m);
    }
    arm->setUseMotor(!arm->useMotor());
  }
  void drop() {
    const int n = drops_++;
    const float x = -8.0f + float((n * 5) % 12);
    engine().spawn([this, n](World& e) -> GameObject& { return makeProp(e, n, &contacts); }, Vec2{x, 16},
                   float(n * 17));
  }

 public:
  // Static, so that buildWorld can make the first props with it as well. Even numbers are boxes
  // and odd ones balls; as the colours repeat every six, an even number, a colour keeps to one
  // shape.
  static GameObject& makeProp(World& e, int n, int* counter) {
    GameObject& o = e.create("prop-" + std::to_string(n));
    const Color c = kProps[n % 6];
    o.add<RigidBody>();
    if (n % 2 == 0) {
      o.add<Shape>().add(ShapePart::box({1.6f, 1.6f}, {}, c.shade(0.25f), kInk, 0.12f).gradient(c.shade(-0.25f)));
      o.add<Collider>(ColliderDef::box({1.6f, 1.6f}));
    } else {
      o.add<Shape>().add(ShapePart::circle({}, 0.9f, c.shade(0.4f), kInk, 0.12f).gradient(c.shade(-0.2f)));
      o.add<Collider>(ColliderDef::circle(0.9f));
    }
    o.add<ContactCounter>(counter);
    return o;
  }

 private:
  Ref<HingeJoint> arm_;
  Ref<SoundEmitter> click_;
  Ref<Label> contactsLabel_, motorLabel_, clockLabel_;
  // Starts after the six props of buildWorld, prop-0 to prop-5, so the first dropped one is
  // prop-6.
  int drops_ = 6;
};

// Declared here because buildWorld calls it and it is defined further down.
void buildArm(World& e);

void buildWorld(World& e, TestbedController& ctl) {
  e.physics().setGravity({0, -20});

  GameObject& cam = e.create("MainCamera");
  cam.setTag("MainCamera");
  cam.transform().setPosition(Vec2{0, 4.5f});
  Camera& camera = cam.add<Camera>();
  camera.setOrthographicSize(8);
  camera.setBackground(kSky);

  // Distant hills, for depth.
  GameObject& hills = e.create("hills");
  hills.transform().setLocalPosition(Vec3{0, 0, 5});
  hills.add<Shape>()
      .add(ShapePart::polygon({{-20, 0}, {-20, 6}, {-13, 9}, {-6, 6.5f}, {1, 10}, {8, 7}, {14, 9.5f}, {20, 6}, {20, 0}},
                              Color::hex(0x2c3e63))
               .gradient(Color::hex(0x22304d)))
      .setSortOrder(-10);

  GameObject& floor = e.create("floor");
  floor.setLayer(kGroundLayer);
  // Two high and centred at -1, so the floor's surface is at y = 0.
  floor.transform().setPosition(Vec2{0, -1});
  floor.add<Shape>().add(ShapePart::box({40, 2}, {}, kFloorTop, kInk, 0.1f).gradient(kFloorBottom));
  floor.add<Collider>(ColliderDef::box({40, 2}));
  for (float x : {-15.5f, 15.5f}) {
    GameObject& wall = e.create("wall");
    wall.setLayer(kGroundLayer);
    // The walls' inner faces are at x = -15 and 15. They reach from y = -1 to 17, just above the
    // height of 16 from which drop() lets props fall.
    wall.transform().setPosition(Vec2{x, 8});
    wall.add<Shape>().add(ShapePart::box({1, 18}, {}, Color::hex(0x3b4a6b), kInk, 0.1f));
    wall.add<Collider>(ColliderDef::box({1, 18}));
  }

  for (int i = 0; i < 6; ++i) {
    GameObject& prop = TestbedController::makeProp(e, i, &ctl.contacts);
    // The starts climb from (-11, 6) to (-0.5, 14.5). A step of 2.1 by 1.7 is longer than a box's
    // diagonal, so the props begin clear of each other.
    prop.transform().setPosition(Vec2{-11.0f + i * 2.1f, 6.0f + i * 1.7f});
    prop.transform().setRotation(i * 23.0f);
  }

  buildArm(e);

  GameObject& lamp = e.create("lamp");
  lamp.transform().setPosition(Vec2{12, 10.5f});
  lamp.add<Shape>().add(ShapePart::circle({}, 0.8f, Color::hex(0xfff3a0), kInk, 0.12f).gradient(Color::hex(0xf2a712)));
  // Added after the Shape, which its routine looks up.
  lamp.add<Blinker>();
}

/// The hinged arm: a post fixed in the floor, an arm on a motor with limits.
void buildArm(World& e) {
  GameObject& post = e.create("post");
  post.transform().setPosition(Vec2{7, 3});
  RigidBody& postBody = post.add<RigidBody>(BodyDef{BodyType::Static});
  post.add<Shape>().add(
      ShapePart::box({0.8f, 6}, {0, -1}, Color::hex(0x9aa5b8), kInk, 0.1f).gradient(Color::hex(0x5d6880)));
  post.add<Collider>(ColliderDef::box({0.8f, 6}, {0, -1}));

  GameObject& arm = e.create("arm");
  arm.setTag("TestbedArm");
  arm.transform().setPosition(Vec2{7, 3});
  arm.add<RigidBody>();
  arm.add<Shape>()
      .add(ShapePart::box({6, 0.7f}, {3, 0}, Color::hex(0xf2c230), kInk, 0.12f).gradient(Color::hex(0xc98a12)))
      .add(ShapePart::circle({6, 0}, 0.7f, Color::hex(0xe8453c), kInk, 0.12f).gradient(Color::hex(0x9c2420)))
      .add(ShapePart::circle({0, 0}, 0.3f, kInk));
  arm.add<Collider>(ColliderDef::box({6, 0.7f}, {3, 0}));
  arm.add<Collider>(ColliderDef::circle(0.7f, {6, 0}));
  HingeDef hinge;
  hinge.motor = {150, 4000};
  hinge.useMotor = true;
  hinge.limits = {-70, 80};
  arm.add<HingeJoint>(postBody, hinge);
}

void buildInterface(World& e) {
  GameObject& canvas = e.create("TestbedCanvas");
  canvas.add<UiRect>(Vec2{0, 0}).setAnchors({0, 0}, {1, 1});

  LabelStyle title;
  title.size = 44;
  title.align = TextAlign::Left;
  label(e, &canvas, "title", "Knockabout testbed", {700, 60}, {0, 1}, {380, -50}, title);

  LabelStyle info;
  info.size = 36;
  info.color = Color::hex(0xffe38a);
  label(e, &canvas, "contacts", "contacts: 0", {420, 50}, {0.5f, 1}, {0, -110}, info);
  info.align = TextAlign::Right;
  info.color = Color::hex(0xcfe3ff);
  label(e, &canvas, "clock", "", {420, 50}, {1, 1}, {-240, -50}, info);
  info.align = TextAlign::Left;
  label(e, &canvas, "motor-state", "", {420, 50}, {0, 1}, {240, -110}, info);
  info.align = TextAlign::Right;
  label(e, &canvas, "runs", "", {420, 50}, {1, 1}, {-240, -110}, info);

  const Vec2 size{210, 90};
  button(e, &canvas, "motor", "MOTOR", size, {0.5f, 0}, {-360, 80});
  ButtonLook blue;
  blue.top = Color::hex(0x6fb6ff);
  blue.bottom = Color::hex(0x2f6fd1);
  blue.text = Color::hex(0x06203f);
  button(e, &canvas, "drop", "DROP", size, {0.5f, 0}, {-120, 80}, blue);
  ButtonLook grey;
  grey.top = Color::hex(0xe3e8f0);
  grey.bottom = Color::hex(0x98a3b5);
  grey.text = Color::hex(0x1b2230);
  button(e, &canvas, "slow", "SLOW", size, {0.5f, 0}, {120, 80}, grey);
  button(e, &canvas, "pause", "PAUSE", size, {0.5f, 0}, {360, 80}, grey);

  UiSystem& ui = UiSystem::of(e);
  ui.bindKey("Space", "motor");
  ui.bindKey("D", "drop");
  ui.bindKey("S", "slow");
  ui.bindKey("P", "pause");
  ui.bindKey("Escape", "pause");
  ui.bindKey("pad0:a", "motor");
  ui.bindKey("pad0:b", "drop");
  ui.bindKey("pad0:start", "pause");
}

}  // namespace

// The controller has to exist before buildWorld, which passes the address of its contact total to
// the props. The sound emitter sits on the same object because onStart fetches it from there.
void buildTestbed(World& e) {
  GameObject& root = e.create("Testbed");
  root.add<SoundEmitter>(synth::clickClip());
  TestbedController& ctl = root.add<TestbedController>();
  buildWorld(e, ctl);
  buildInterface(e);
}

}  // namespace ka::content
