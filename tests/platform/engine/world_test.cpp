// The world: destruction, look-ups, contacts, the view check, components, poses and scene loads, through the real
// engine.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <unistd.h>

#include "kit/files.h"
#include "kit/probe.h"
#include "platform/audio/silent_audio.h"
#include "platform/engine/particles.h"
#include "platform/engine/shape.h"
#include "platform/engine/sound.h"
#include "platform/files/store.h"
#include "platform/physics/physics.h"
#include "platform/ui/ui.h"

namespace ka::test {
namespace {

using Lines = std::vector<std::string>;

// ---- Destruction and look-ups ----

TEST_F(EngineTest, DestroyedObjectsLeaveEveryLookUpAtOnceAndTheirHooksRunAtTheEnd) {
  GameObject* doomed = nullptr;
  Probe& keeper = probe("keeper", {.frame = [&](Probe& p) {
                          if (p.frames != 2) return;
                          Ref<GameObject> root(doomed);
                          Ref<OtherProbe> kid(doomed->findChild("child")->get<OtherProbe>());
                          ASSERT_TRUE(root && kid);
                          p.engine().destroy(*doomed);
                          EXPECT_FALSE(root);
                          EXPECT_FALSE(kid);
                          EXPECT_EQ(p.engine().find<OtherProbe>(), nullptr);
                          EXPECT_EQ(p.engine().count<OtherProbe>(), 0u);
                          EXPECT_EQ(p.engine().findWithTag("enemy"), nullptr);
                          EXPECT_EQ(p.engine().findWithTag("kid"), nullptr);
                          EXPECT_EQ(p.engine().find<Probe>(), &p);
                          p.note("destroyed-them");
                        }});
  doomed = &engine.create("doomed");
  doomed->setTag("enemy");
  doomed->add<OtherProbe>(journal, "doomed");
  GameObject& child = engine.create("child", doomed);
  child.setTag("kid");
  child.add<OtherProbe>(journal, "child");
  probe("after");
  EXPECT_EQ(engine.count<OtherProbe>(), 2u);
  EXPECT_EQ(engine.findWithTag("kid"), &child);

  frame(1);
  journal.clear();
  frame(1);
  const Lines expected = {"keeper.frame", "keeper.destroyed-them", "after.frame", "doomed.destroy", "child.destroy"};
  EXPECT_EQ(journal.without("step"), expected);
  journal.clear();
  frame(1);
  EXPECT_EQ(journal.without("step"), (Lines{"keeper.frame", "after.frame"}));
  EXPECT_EQ(keeper.frames, 3);
}

TEST_F(EngineTest, LookUpsFindTheFirstCreatedLiveBehaviourAndObject) {
  GameObject& older = engine.create("older");
  GameObject& newer = engine.create("newer");
  older.setTag("corner");
  newer.setTag("corner");
  OtherProbe& first = newer.add<OtherProbe>(journal, "first");  // on the newer object, but made first
  OtherProbe& second = older.add<OtherProbe>(journal, "second");
  EXPECT_EQ(engine.find<OtherProbe>(), &first);
  EXPECT_EQ(engine.findWithTag("corner"), &older);
  EXPECT_EQ(engine.count<OtherProbe>(), 2u);

  newer.setActive(false);  // hidden: not live, so not found
  EXPECT_EQ(engine.find<OtherProbe>(), &second);
  EXPECT_EQ(engine.count<OtherProbe>(), 1u);
  older.setActive(false);
  EXPECT_EQ(engine.findWithTag("corner"), nullptr);
  EXPECT_EQ(engine.find<OtherProbe>(), nullptr);
}

/// What a plain scan of the objects finds, nothing kept: live by each object's own flags up its
/// chain, the first created with the tag, the first created component of the type.
bool shownUpItsChain(const GameObject& o) {
  for (const GameObject* a = &o; a; a = a->parent())
    if (!a->activeSelf()) return false;
  return !o.destroyed();
}
GameObject* scanForTag(const World& w, std::string_view tag) {
  for (const auto& o : w.objects())
    if (shownUpItsChain(*o) && o->tag() == tag) return o.get();
  return nullptr;
}
OtherProbe* scanForFirst(const World& w) {
  OtherProbe* first = nullptr;
  for (const auto& o : w.objects())
    if (shownUpItsChain(*o))
      for (const auto& c : o->components())
        if (auto* p = dynamic_cast<OtherProbe*>(c.get()); p && (!first || p->creationSeq() < first->creationSeq()))
          first = p;
  return first;
}

// Look-ups keep their answers while what is live stays, and a kept answer outlives objects made
// and destroyed around it. After every kind of change, each must find what a plain scan finds.
TEST_F(EngineTest, KeptLookUpsAgreeWithAPlainScanAfterEveryChange) {
  TagLookup corner("corner");
  GameObject& shelf = engine.create("shelf");
  GameObject& a = engine.create("a");
  a.setTag("corner");
  a.add<OtherProbe>(journal, "a");
  GameObject* b = nullptr;
  GameObject* c = nullptr;
  Engine other;
  GameObject& elsewhere = other.create("elsewhere");
  elsewhere.setTag("corner");
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"a newer one is made",
       [&] {
         b = &engine.create("b");
         b->setTag("corner");
         b->add<OtherProbe>(journal, "b");
       }},
      {"the first is hidden", [&] { a.setActive(false); }},
      {"the first is shown again", [&] { a.setActive(true); }},
      {"a hidden shelf takes the first",
       [&] {
         shelf.setActive(false);
         a.transform().setParent(&shelf.transform());
       }},
      {"the shelf is shown", [&] { shelf.setActive(true); }},
      {"the shelf is hidden again", [&] { shelf.setActive(false); }},
      {"the first moves out from under it", [&] { a.transform().setParent(nullptr); }},
      {"an older object takes the tag",
       [&] {
         shelf.setActive(true);
         shelf.setTag("corner");
       }},
      {"it drops it again", [&] { shelf.setTag(""); }},
      {"an older object gets a component", [&] { shelf.add<OtherProbe>(journal, "shelf"); }},
      {"a third is made under the hidden first",
       [&] {
         a.setActive(false);
         c = &engine.create("c", &a);
         c->setTag("corner");
         c->add<OtherProbe>(journal, "c");
       }},
      {"the first is destroyed with its child",
       [&] {
         a.setActive(true);
         engine.destroy(a);
       }},
      {"the frame ends and frees them", [&] { frame(); }},
      {"the last is destroyed",
       [&] {
         engine.destroy(*b);
         engine.destroy(shelf);
       }},
      {"nothing is left", [&] { frame(); }},
  };
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    change();
    EXPECT_EQ(corner.in(engine), scanForTag(engine, "corner"));
    EXPECT_EQ(engine.findWithTag("corner"), scanForTag(engine, "corner"));
    EXPECT_EQ(engine.find<OtherProbe>(), scanForFirst(engine));
    for (const auto& o : engine.objects()) EXPECT_EQ(o->live(), shownUpItsChain(*o)) << o->name();
    // The same look-up asked of another world answers for that world, and back.
    EXPECT_EQ(corner.in(other), &elsewhere);
    EXPECT_EQ(corner.in(engine), scanForTag(engine, "corner"));
  }
}

TEST_F(EngineTest, ADestroyedChildLeavesItsParent) {
  GameObject& parent = engine.create("parent");
  GameObject& child = engine.create("child", &parent);
  probe("grandchild", {}, &child);
  engine.destroy(child);
  frame(1);
  EXPECT_TRUE(parent.children().empty());
  EXPECT_EQ(parent.findChild("child"), nullptr);
  EXPECT_EQ(journal.lines, (Lines{"grandchild.create", "grandchild.destroy"}));
  EXPECT_EQ(engine.objects().size(), 1u);
}

// A routine of a destroyed behaviour still runs in that frame's pass, and may well put a puff of
// smoke under its own object; whatever joins a destroyed object must go with it.
Routine smokeUnderItself(Probe* p) {
  co_await nextFrame();
  p->engine().destroy(p->gameObject());
  GameObject& smoke = p->engine().create("smoke", &p->gameObject());
  smoke.add<Probe>(p->journal(), "smoke");
}

TEST_F(EngineTest, ObjectsJoiningADestroyedObjectGoWithIt) {
  for (const std::string how : {"created under it", "moved under it", "made by its routine"}) {
    SCOPED_TRACE(how);
    journal.clear();
    Probe& owner = probe("owner");
    frame(1);
    if (how == "made by its routine") {
      owner.startRoutine(smokeUnderItself(&owner));
    } else if (how == "created under it") {
      engine.destroy(owner.gameObject());
      GameObject& smoke = engine.create("smoke", &owner.gameObject());
      smoke.add<Probe>(journal, "smoke");
      EXPECT_TRUE(smoke.destroyed());
    } else {
      Probe& smoke = probe("smoke");
      engine.destroy(owner.gameObject());
      smoke.transform().setParent(&owner.transform());
      EXPECT_TRUE(smoke.gameObject().destroyed());
      EXPECT_EQ(engine.find<Probe>(), nullptr);
    }
    frame(2);
    EXPECT_TRUE(engine.objects().empty());
    EXPECT_TRUE(journal.has("owner.destroy"));
    // "moved under it" was created, as a root, before it moved; the others never were.
    EXPECT_EQ(journal.has("smoke.destroy"), how == "moved under it");
    EXPECT_FALSE(journal.has("smoke.start"));
  }
}

// Two balls begin touching the ground in the same step; whatever hears of the first contact
// removes the other ball, which must then hear nothing, and the ground nothing about it.
TEST(Contacts, AreNotDeliveredToObjectsRemovedDuringDelivery) {
  for (const std::string how : {"destroy", "hide"}) {
    SCOPED_TRACE(how);
    Journal journal;
    Engine engine;
    GameObject* balls[2] = {};
    auto removeTheOther = [&](Probe& p, GameObject& other) {
      GameObject* touched = p.gameObject().name() == "ground" ? &other : &p.gameObject();
      for (GameObject* b : balls)
        if (b != touched && b->live()) {
          if (how == "destroy")
            engine.destroy(*b);
          else
            b->setActive(false);
        }
    };
    GameObject& ground = engine.create("ground");
    ground.add<Collider>(ColliderDef::box({10, 1}));
    ground.add<Probe>(journal, "ground", ProbeActions{.contact = removeTheOther});
    for (int i = 0; i < 2; ++i) {
      GameObject& ball = engine.create(i ? "ball1" : "ball0");
      ball.transform().setPosition(Vec2{i ? 2.0f : -2.0f, 0.6f});
      ball.add<RigidBody>();
      ball.add<Collider>(ColliderDef::circle(0.2f));
      ball.add<Probe>(journal, ball.name(), ProbeActions{.contact = removeTheOther});
      balls[i] = &ball;
    }
    engine.frame(0.02);
    const Lines contacts = journal.only("contact");
    ASSERT_EQ(contacts.size(), 2u) << testing::PrintToString(contacts);
    const std::string ball =
        contacts[0] == "ground.contact(ball0)" || contacts[0] == "ball0.contact(ground)" ? "ball0" : "ball1";
    EXPECT_TRUE(journal.has("ground.contact(" + ball + ")"));
    EXPECT_TRUE(journal.has(ball + ".contact(ground)"));
  }
}

// ---- The view check ----

TEST_F(EngineTest, ADrawnObjectHearsOnceEachTimeItLeavesTheView) {
  engine.create("camera").add<Camera>().setOrthographicSize(5);  // 17.8 x 10 units on 1280 x 720
  GameObject& kite = engine.create("kite");
  kite.add<Shape>().add(ShapePart::circle({}, 0.5f, Color{}));
  kite.add<Probe>(journal, "kite");
  GameObject& far = engine.create("far");
  far.transform().setPosition(Vec2{100, 0});
  far.add<Shape>().add(ShapePart::circle({}, 0.5f, Color{}));
  far.add<Probe>(journal, "far");  // never in view: never leaves it

  // Hidden, it is not drawn: it leaves nothing, and once shown it starts afresh from where it is.
  struct Step {
    float x;
    bool hidden;
    int leaves;  // leave hooks so far
  } path[] = {{0, false, 0}, {9.3f, false, 0}, {9.6f, false, 1}, {20, false, 1},
              {0, false, 1}, {0, true, 1},     {50, true, 1},    {-50, false, 1}};
  for (const Step& s : path) {
    SCOPED_TRACE(s.x);
    kite.transform().setPosition(Vec2{s.x, 0});
    kite.setActive(!s.hidden);
    frame(1);
    EXPECT_EQ(journal.only("leave").size(), size_t(s.leaves));
  }
  EXPECT_FALSE(journal.has("far.leave"));
}

// ---- Sound and particles, through the engine ----

TEST(Components, ASoundEmitterPlaysCutsOffLoopsAndStopsWithItsObject) {
  constexpr double kSixtieth = 1.0 / 60;  // the frame counts below are sixtieths of a second
  auto clip = std::make_shared<SoundClip>();
  clip->name = "bell";
  clip->samples.assign(22050, 0.1f);  // half a second
  EngineServices services;
  auto audio = std::make_unique<RecordingAudio>();
  RecordingAudio& recording = *audio;
  services.audio = std::move(audio);
  Engine engine(std::move(services));
  GameObject& ring = engine.create("ring");
  SoundEmitter& bell = ring.add<SoundEmitter>(clip);

  bell.play();
  EXPECT_TRUE(bell.isPlaying());
  for (int i = 0; i < 24; ++i) engine.frame(kSixtieth);  // 0.4 s
  EXPECT_TRUE(bell.isPlaying());
  bell.play();  // from the start, cutting off the first
  ASSERT_EQ(recording.played().size(), 2u);
  EXPECT_EQ(recording.stopped(), std::vector<std::string>{"bell"});
  for (int i = 0; i < 24; ++i) engine.frame(kSixtieth);
  EXPECT_TRUE(bell.isPlaying()) << "the second play started 0.4 s ago";
  for (int i = 0; i < 12; ++i) engine.frame(kSixtieth);
  EXPECT_FALSE(bell.isPlaying());

  bell.setLoop(true);
  bell.play();
  for (int i = 0; i < 120; ++i) engine.frame(kSixtieth);
  EXPECT_TRUE(bell.isPlaying());
  EXPECT_TRUE(recording.played().back().loop);
  engine.destroy(ring);
  engine.frame(kSixtieth);
  EXPECT_EQ(recording.stopped().size(), 2u) << "its object's end stops it";
}

TEST(Components, AParticleEffectPlaysOnGameTimeAndCanLeaveTheView) {
  constexpr double kSixtieth = 1.0 / 60;  // the frame counts below are sixtieths of a second
  Journal journal;
  Engine engine;
  GameObject& camera = engine.create("camera");
  camera.add<Camera>();
  GameObject& burst = engine.create("burst");
  ParticleDef def;
  def.lifetime = 0.51f;  // 31 frames of game time; the paused ones do not count
  ParticleEffect& fx = burst.add<ParticleEffect>(def);
  burst.add<Probe>(journal, "burst");
  EXPECT_TRUE(fx.isPlaying()) << "plays when created";
  engine.frame(kSixtieth);

  engine.clock().setTimeScale(0);
  for (int i = 0; i < 100; ++i) engine.frame(kSixtieth);
  EXPECT_TRUE(fx.isPlaying()) << "paused with the game";
  EXPECT_FALSE(journal.has("burst.leave"));
  camera.transform().setPosition(Vec2{100, 0});
  engine.frame(kSixtieth);
  EXPECT_TRUE(journal.has("burst.leave")) << "the camera looked away";

  engine.clock().setTimeScale(1);
  for (int i = 0; i < 29; ++i) engine.frame(kSixtieth);
  EXPECT_TRUE(fx.isPlaying());
  engine.frame(kSixtieth);
  EXPECT_FALSE(fx.isPlaying()) << "its lifetime of game time is over";
}

// ---- Parenting ----

TEST_F(EngineTest, ReparentingKeepsWorldOrLocalValuesAsAsked) {
  GameObject& panel = engine.create("panel");
  panel.transform().setPosition(Vec2{10, 0});
  panel.transform().setRotation(90);
  panel.transform().setLocalScale({2, 2, 1});
  for (bool keepWorld : {true, false}) {
    SCOPED_TRACE(keepWorld ? "keep world" : "keep local");
    GameObject& badge = engine.create("badge");
    badge.transform().setLocalPosition(Vec3{1, 2, 0});
    badge.transform().setLocalRotation(30);
    badge.transform().setParent(&panel.transform(), keepWorld);
    const Transform& t = badge.transform();
    if (keepWorld) {
      EXPECT_NEAR(t.position().x, 1, 1e-5);
      EXPECT_NEAR(t.position().y, 2, 1e-5);
      EXPECT_NEAR(t.rotation(), 30, 1e-4);
      EXPECT_NEAR(t.lossyScale().x, 1, 1e-5);
    } else {
      EXPECT_EQ(t.localPosition(), (Vec3{1, 2, 0}));
      EXPECT_NEAR(t.position().x, 10 - 4, 1e-5);  // (1, 2) scaled by 2, turned 90, moved by (10, 0)
      EXPECT_NEAR(t.position().y, 2, 1e-5);
      EXPECT_NEAR(t.rotation(), 120, 1e-4);
      EXPECT_NEAR(t.lossyScale().x, 2, 1e-5);
    }
    EXPECT_EQ(badge.parent(), &panel);
    EXPECT_EQ(panel.findChild("badge"), &badge);
    engine.destroy(badge);
    frame(1);
  }
}

// World poses are kept between look-ups, and a shape's bounds with them; each change anywhere up
// the chain must reach the ones below at once, and a pose or bounds read after a change must be
// exactly what a fresh chain with the same local values gives (the game's traces depend on every
// bit of it: the view fit frames the fighters by their bounds).
TEST_F(EngineTest, AWorldPoseFollowsEveryChangeUpItsChain) {
  GameObject& root = engine.create("root");
  GameObject& mid = engine.create("mid", &root);
  GameObject& leaf = engine.create("leaf", &mid);
  root.transform().setLocalPosition(Vec3{3, -1, 0.5f});
  mid.transform().setLocalPosition(Vec3{0.7f, 2.1f, 0});
  mid.transform().setLocalRotation(17);
  leaf.transform().setLocalPosition(Vec3{1.3f, 0.4f, 0.25f});
  Shape& shape = leaf.add<Shape>();
  shape.add(ShapePart::polygon({{-1, 0}, {0.3f, 2}, {1.7f, -0.4f}}, Color{}, Color{}, 0.2f));
  shape.add(ShapePart::circle({0.5f, 0.5f}, 0.75f, Color{}));

  auto fresh = [&](Vec2 local) {
    // The same chain built anew in another world, nothing computed before.
    Engine other;
    GameObject* parent = nullptr;
    std::vector<const GameObject*> chain;
    for (const GameObject* o = &leaf; o; o = o->parent()) chain.insert(chain.begin(), o);
    for (const GameObject* o : chain) {
      GameObject& copy = other.create(o->name(), parent);
      copy.transform().setLocalPosition(o->transform().localPosition());
      copy.transform().setLocalRotation(o->transform().localRotation());
      copy.transform().setLocalScale(o->transform().localScale());
      parent = &copy;
    }
    const Transform& t = parent->transform();
    // The bounds by their meaning: every corner and disc in the world, widened by half its
    // outline, one point at a time.
    const Vec2 s = t.lossyScale();
    const float k = std::max(std::abs(s.x), std::abs(s.y));
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    auto add = [&](Vec2 p, float pad) {
      x0 = std::min(x0, p.x - pad);
      y0 = std::min(y0, p.y - pad);
      x1 = std::max(x1, p.x + pad);
      y1 = std::max(y1, p.y + pad);
    };
    for (const ShapePart& part : std::as_const(shape).parts()) {
      if (part.kind == ShapePart::Kind::Circle) add(t.toWorld(part.center), (part.radius + part.outlineWidth / 2) * k);
      for (Vec2 p : part.points) add(t.toWorld(p), part.outlineWidth / 2 * k);
    }
    return std::tuple{t.toWorld(local), t.rotation(), t.lossyScale(), t.position3().z, Rect{x0, y0, x1 - x0, y1 - y0}};
  };
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"the root moves",
       [&] {
         root.transform().setLocalPosition(Vec3{-4, 6, 0.5f});
       }},
      {"the middle turns", [&] { mid.transform().setLocalRotation(-63); }},
      {"the middle is scaled",
       [&] {
         mid.transform().setLocalScale({1.5f, 0.5f, 1});
       }},
      {"the root turns and moves in depth",
       [&] {
         root.transform().setLocalRotation(211);
         root.transform().setLocalPosition(Vec3{-4, 6, 2});
       }},
      {"the middle follows its body",
       [&] {
         mid.transform().setPoseFromPhysics({9, 1}, 44);
       }},
      {"the leaf itself moves",
       [&] {
         leaf.transform().setLocalPosition(Vec3{-2, 5, 0});
       }},
      {"the leaf moves up to the root", [&] { leaf.transform().setParent(&root.transform(), false); }},
      {"the middle moves, no longer above the leaf",
       [&] {
         mid.transform().setLocalPosition(Vec3{50, 50, 0});
       }},
      {"the root is scaled",
       [&] {
         root.transform().setLocalScale({0.25f, 3, 1});
       }},
      {"the leaf's look changes", [&] { shape.parts()[1].radius = 2; }},
      {"nothing changes", [] {}},
  };
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    (void)shape.bounds();  // a pose and bounds kept from before the change
    change();
    const Transform& t = leaf.transform();
    const auto [world, rot, scale, z, bounds] = fresh({0.5f, -0.25f});
    EXPECT_EQ(t.toWorld({0.5f, -0.25f}), world);
    EXPECT_EQ(t.rotation(), rot);
    EXPECT_EQ(t.lossyScale(), scale);
    EXPECT_EQ(t.position3().z, z);
    const Rect b = shape.bounds().value();
    EXPECT_EQ(std::tie(b.x, b.y, b.w, b.h), std::tie(bounds.x, bounds.y, bounds.w, bounds.h));
  }
}

// ---- Scene loads ----

TEST_F(EngineTest, ASceneLoadKeepsMarkedObjectsAndRebuildsEverythingElse) {
  Probe* keeper = nullptr;
  engine.registerScene("first", [&](World& e) {
    journal.add("scene.build(" + e.sceneName() + ")");
    GameObject& k = e.create("keeper");
    e.keepAcrossLoads(k);
    keeper = &k.add<Probe>(journal, "keeper");
    e.create("keeperChild", &k).add<Probe>(journal, "keeperChild");
    e.create("stage").add<Probe>(journal, "stage");
  });
  engine.registerScene("second", [&](World& e) {
    journal.add("scene.build(" + e.sceneName() + ")");
    e.create("newcomer").add<OtherProbe>(journal, "newcomer");
  });
  engine.loadSceneNow("first");
  EXPECT_EQ(engine.sceneName(), "first");
  EXPECT_EQ(journal.lines, (Lines{"scene.build(first)", "keeper.create", "keeperChild.create", "stage.create"}));

  frame(2);
  keeper->value = 42;
  Ref<Probe> kept(keeper);
  Ref<GameObject> stage;
  for (const auto& o : engine.objects())
    if (o->name() == "stage") stage = Ref<GameObject>(o.get());
  ASSERT_TRUE(stage);

  engine.loadScene("second");
  EXPECT_EQ(engine.sceneName(), "first");
  journal.clear();
  frame(1);
  EXPECT_EQ(engine.sceneName(), "second");
  const Lines expected = {"keeper.frame",  "keeperChild.frame",   "stage.frame",
                          "stage.destroy", "scene.build(second)", "newcomer.create"};
  EXPECT_EQ(journal.without("step"), expected);
  EXPECT_TRUE(kept);
  EXPECT_FALSE(stage);
  EXPECT_EQ(keeper->value, 42);
  EXPECT_EQ(keeper->gameObject().children().size(), 1u);

  journal.clear();
  frame(1);
  EXPECT_EQ(journal.without("step"), (Lines{"newcomer.start", "keeper.frame", "keeperChild.frame", "newcomer.frame"}));
  EXPECT_EQ(keeper->frames, 4);
}

TEST_F(EngineTest, UnknownScenesAreRefused) {
  engine.registerScene("menu", [&](World& e) { e.create("menuThing"); });
  engine.loadSceneNow("menu");
  engine.loadScene("nowhere");
  frame(1);
  EXPECT_EQ(engine.sceneName(), "menu");
  EXPECT_EQ(engine.objects().size(), 1u);
}

// The music keeps playing through loads: the first copy marks itself kept, later copies that the
// scene builds again remove themselves as they are created.
class MusicBox : public Probe {
 public:
  using Probe::Probe;
  void onCreate() override {
    Probe::onCreate();
    if (engine().count<MusicBox>() > 1) {
      engine().destroy(gameObject());
      return;
    }
    engine().keepAcrossLoads(gameObject());
  }
};

TEST_F(EngineTest, AKeptBehaviourRemovesItsSecondCopyAndKeepsItsState) {
  int copies = 0;
  engine.registerScene("menu",
                       [&](World& e) { e.create("music").add<MusicBox>(journal, "music" + std::to_string(++copies)); });
  engine.loadSceneNow("menu");
  frame(2);
  MusicBox* first = engine.find<MusicBox>();
  ASSERT_NE(first, nullptr);
  first->value = 7;

  engine.loadScene("menu");
  frame(1);
  EXPECT_EQ(copies, 2);
  EXPECT_EQ(engine.count<MusicBox>(), 1u);
  EXPECT_EQ(engine.find<MusicBox>(), first);
  frame(2);
  EXPECT_EQ(first->value, 7);
  EXPECT_EQ(first->frames, 5);
  EXPECT_EQ(journal.of("music2"), (Lines{"music2.create", "music2.destroy"}));
}

}  // namespace
}  // namespace ka::test
