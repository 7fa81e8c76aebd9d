// The frame loop: its phases in order, the clocks, the saves, the start pass and the hooks, through the real engine.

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

Routine noteNextFrame(Probe* p, std::string what) {
  co_await nextFrame();
  p->note(what);
}

// Stands in for the screen: notes that a frame was drawn.
class NotingPainter : public Painter {
 public:
  explicit NotingPainter(Journal& j) : journal_(j) {}
  void clear(Color) override { journal_.add("painter.clear"); }
  void triangles(std::span<const Vertex>) override {}
  void text(std::string_view, Vec2, float, Color, TextAlign) override {}
  Vec2 measureText(std::string_view, float) override { return {}; }

 private:
  Journal& journal_;
};

/// One physics step a frame, exactly.
constexpr double kStepFrame = 0.02;

/// The objects of the frame-order test: something happens at every phase of frame 1.
struct EveryPhase {
  GameObject* sprite = nullptr;
  GameObject* victim = nullptr;

  void stage(Engine& engine, Journal& journal) {
    engine.registerScene("next", [&](World& e) {
      journal.add("scene.build(" + e.sceneName() + ")");
      e.store().set("built", 1);
      e.create("newcomer").add<Probe>(journal, "newcomer");
    });

    GameObject& cameraObject = engine.create("camera");
    cameraObject.add<Camera>();

    GameObject& director = engine.create("director");
    engine.keepAcrossLoads(director);
    director.add<Probe>(journal, "director", ProbeActions{.frame = [this, &journal](Probe& p) {
                          World& e = p.engine();
                          if (e.clock().frame() == 0) {
                            // Everything that must be in place for frame 1.
                            e.create("late").add<Probe>(journal, "late", ProbeActions{.start = [&](Probe& late) {
                                                          EXPECT_EQ(late.clock().frame(), 1);
                                                          EXPECT_DOUBLE_EQ(
                                                              late.clock().time(),
                                                              2 * kStepFrame);  // clocks moved before the start pass
                                                        }});
                            GameObject& ball = e.create("ball");
                            ball.transform().setPosition(Vec2{0, 0.6f});  // already overlapping the ground
                            ball.add<RigidBody>();
                            ball.add<Collider>(ColliderDef::circle(0.2f));
                            ball.add<Probe>(journal, "ball");
                            UiSystem::of(e).queue({ControlAction::Press, "go"});
                            p.startRoutine(noteNextFrame(&p, "routine"));
                          } else if (e.clock().frame() == 1) {
                            sprite->transform().setPosition(Vec2{1000, 0});
                            e.destroy(*victim);
                            e.loadScene("next");
                            EXPECT_EQ(e.sceneName(), "");  // the load waits for the end of the frame
                          }
                        }});

    GameObject& ground = engine.create("ground");
    ground.add<Collider>(ColliderDef::box({10, 1}));
    ground.add<Probe>(journal, "ground");

    sprite = &engine.create("sprite");
    sprite->add<Shape>().add(ShapePart::box({1, 1}, {}, Color{}));
    sprite->add<Probe>(journal, "sprite");

    victim = &engine.create("victim");
    victim->add<Probe>(journal, "victim",
                       ProbeActions{.destroy = [](Probe& p) { p.engine().store().set("victim", 1); }});

    GameObject& go = engine.create("go");
    go.add<UiRect>(Vec2{100, 100});
    go.add<Button>().onPress([&] { journal.add("go.press"); });
  }
};

// One frame with something happening at every phase, so a single journal shows the order:
// start pass, step hooks, contacts, input, frame hooks, routines, view check,
// drawing, then the end of the frame (destructions, the scene load with its own destructions and
// build, the store save).
TEST(FrameOrder, EveryPhaseOfOneFrameRunsInItsPlace) {
  const TempDir tmp;
  const auto dir = tmp / "save";
  Journal journal;
  {
    EngineServices services;
    services.store = std::make_unique<SavedStore>(dir);
    Engine engine(std::move(services));
    EveryPhase phases;
    phases.stage(engine, journal);

    engine.frame(kStepFrame);
    journal.clear();
    NotingPainter painter(journal);
    engine.frame(kStepFrame, &painter);

    Lines got = journal.lines;
    // Which collider Box2D calls A is its own business; both halves of the pair must be there.
    auto contacts = std::find(got.begin(), got.end(), "ball.contact(ground)");
    if (contacts != got.end() && contacts != got.begin() && *(contacts - 1) == "ground.contact(ball)")
      std::iter_swap(contacts, contacts - 1);

    const Lines expected = {
        "late.start",      "ball.start",       "director.step", "ground.step",          "sprite.step",
        "victim.step",     "late.step",        "ball.step",     "ball.contact(ground)", "ground.contact(ball)",
        "go.press",        "director.frame",   "ground.frame",  "sprite.frame",         "late.frame",
        "ball.frame",      "director.routine", "sprite.leave",  "painter.clear",        "victim.destroy",
        "ground.destroy",  "sprite.destroy",   "late.destroy",  "ball.destroy",         "scene.build(next)",
        "newcomer.create",
    };
    EXPECT_EQ(got, expected);
    EXPECT_EQ(engine.sceneName(), "next");
    // Saved after the destroyed hooks and the build, in the same frame.
    EXPECT_EQ(readFile(dir / "store.txt"), "built\t1\nvictim\t1\n");
  }
}

// A count raised every frame reaches the disk at once the first time, then at most every 2 s of
// real time, and at once at a pause and a scene load; in the background (a window) the same
// (the frames do not wait for it), and all of it is on disk when the engine is done.
TEST(SavingTheStore, ChangesAreWrittenAtMostEveryTwoSecondsAndAtOnceWhenItMatters) {
  for (const bool background : {false, true}) {
    SCOPED_TRACE(background ? "in the background" : "waited for");
    const TempDir tmp;
    const auto dir = tmp / "save";
    Journal journal;
    {
      EngineServices services;
      services.store = std::make_unique<SavedStore>(dir);
      services.saveInBackground = background;
      Engine engine(std::move(services));
      engine.registerScene("a", [](World&) {});
      engine.registerScene("b", [](World&) {});
      engine.loadSceneNow("a");
      engine.create("counter").add<Probe>(journal, "counter",
                                          ProbeActions{.frame = [](Probe& p) { p.engine().store().add("n", 1); }});
      const auto onDisk = [&] {
        engine.store().waitForWriter();
        return readStore(dir / "store.txt")["n"];
      };
      constexpr double kFrame = 0.05;
      engine.frame(kFrame);
      EXPECT_EQ(onDisk(), 1) << "the first change goes at once";
      for (int i = 0; i < 39; ++i) engine.frame(kFrame);
      EXPECT_EQ(onDisk(), 1) << "nearly two seconds later, nothing more was written";
      for (int i = 0; i < 2; ++i) engine.frame(kFrame);
      EXPECT_GE(onDisk(), 41) << "two seconds after the first write, the next";
      engine.clock().setTimeScale(0);  // paused: saved at this frame's end
      engine.frame(kFrame);
      EXPECT_EQ(onDisk(), 43);
      engine.clock().setTimeScale(1);
      engine.frame(kFrame);
      EXPECT_EQ(onDisk(), 43);
      engine.loadScene("b");  // a load: saved at this frame's end, with what the scene left
      engine.frame(kFrame);
      EXPECT_EQ(onDisk(), 45);
    }
    EXPECT_EQ(readStore(dir / "store.txt")["n"], 45);
  }
}

// ---- Clocks ----

TEST_F(EngineTest, GameTimeIsTheCappedRealFrameTimeTimesTheScale) {
  struct Case {
    double real, scale, game;
  } cases[] = {{0.02, 1, 0.02}, {1.0, 1, 0.25}, {0.05, 0.4, 0.02}, {0.5, 0.4, 0.1}, {0.05, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "real " << c.real << " scale " << c.scale);
    engine.clock().setTimeScale(c.scale);
    const double time = engine.clock().time(), real = engine.clock().realTime();
    engine.frame(c.real);
    EXPECT_NEAR(engine.clock().deltaTime(), c.game, 1e-12);
    EXPECT_NEAR(engine.clock().time() - time, c.game, 1e-12);
    EXPECT_NEAR(engine.clock().realTime() - real, c.real, 1e-12);
  }
}

TEST(Clocks, PhysicsStepsFollowGameTimeWhateverTheFrameRate) {
  struct Case {
    double frame, scale, realSeconds;
    int steps;
  } cases[] = {{1.0 / 60, 1, 1, 50},   {1.0 / 30, 1, 1, 50}, {0.05, 1, 1, 50},
               {1.0 / 60, 0.4, 1, 20}, {1.0 / 60, 0, 1, 0},  {1.0, 1, 1, 12}};  // a stall counts as 0.25 s only
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "frame " << c.frame << " scale " << c.scale);
    Journal j;
    Engine e;
    Probe& p = e.create("p").add<Probe>(j, "p");
    e.clock().setTimeScale(c.scale);
    const int n = int(c.realSeconds / c.frame + 0.5);
    for (int i = 0; i < n; ++i) e.frame(c.frame);
    EXPECT_EQ(p.steps, c.steps);
    EXPECT_EQ(p.frames, n);
  }
}

TEST(Clocks, ALongFrameRunsInPartsUnderOneFrameNumber) {
  struct Case {
    double frame;
    int parts;                                                                // frame hooks a frame
  } cases[] = {{1.0 / 60, 1}, {1.0 / 30, 1}, {0.05, 2}, {0.1, 3}, {1.0, 8}};  // a stall counts as 0.25 s only
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "frame " << c.frame);
    Journal j;
    Engine e;
    e.setLongestFramePart(1.0 / 30);
    Probe& p = e.create("p").add<Probe>(j, "p");
    for (int i = 0; i < 10; ++i) e.frame(c.frame);
    EXPECT_EQ(e.clock().frame(), 9);
    EXPECT_EQ(p.frames, 10 * c.parts);
    EXPECT_NEAR(e.clock().realTime(), 10 * c.frame, 1e-9);
    EXPECT_NEAR(e.clock().time(), 10 * std::min(c.frame, Clock::kMaxFrameTime), 1e-9);
    EXPECT_EQ(p.steps, int(10 * std::min(c.frame, Clock::kMaxFrameTime) / Clock::kFixedStep + 1e-6));
  }
}

// ---- Start order ----

TEST_F(EngineTest, StartFrameAndStepHooksRunByPriorityThenCreation) {
  probe("a");
  probe<PriorityProbe<5>>("last");
  probe<PriorityProbe<-3>>("first");
  probe("b");
  probe<PriorityProbe<-3>>("second");
  frame(1, 0.02);
  const Lines order = {"first", "second", "a", "b", "last"};
  for (const char* hook : {"start", "step", "frame"}) {
    SCOPED_TRACE(hook);
    Lines expected;
    for (const auto& who : order) expected.push_back(who + "." + hook);
    EXPECT_EQ(journal.only(hook), expected);
  }
}

TEST_F(EngineTest, HiddenObjectsNeitherStartNorRunUntilShown) {
  GameObject& parent = engine.create("parent");
  probe("hidden", {}, &parent);
  probe("shown");
  parent.setActive(false);
  frame(3, 0.02);
  EXPECT_EQ(journal.of("hidden"), Lines{"hidden.create"});
  EXPECT_EQ(journal.of("shown").size(), 8u);  // create, start, then a step and a frame each frame

  parent.setActive(true);
  journal.clear();
  frame(1, 0.02);
  EXPECT_EQ(journal.of("hidden"), (Lines{"hidden.start", "hidden.step", "hidden.frame"}));
}

TEST_F(EngineTest, CreatedHookWaitsUntilTheObjectIsFirstActive) {
  GameObject& parent = engine.create("parent");
  parent.setActive(false);
  Probe& child = probe("child", {}, &parent);
  frame(2);
  EXPECT_TRUE(journal.lines.empty());
  EXPECT_FALSE(child.created());
  EXPECT_EQ(engine.find<Probe>(), nullptr);

  parent.setActive(true);
  EXPECT_EQ(journal.lines, Lines{"child.create"});  // at once, while being shown
  frame(1);
  EXPECT_EQ(journal.without("step"), (Lines{"child.create", "child.start", "child.frame"}));

  // Hiding and showing again creates nothing twice.
  parent.setActive(false);
  parent.setActive(true);
  frame(1);
  EXPECT_EQ(journal.only("create").size(), 1u);
  EXPECT_EQ(journal.only("start").size(), 1u);
}

TEST_F(EngineTest, ABehaviourHiddenBeforeItsTurnStartsWhenShownAgain) {
  GameObject* later = nullptr;
  probe("first", {.start = [&](Probe&) { later->setActive(false); }});
  later = &probe("second").gameObject();
  frame(2);
  EXPECT_FALSE(journal.has("second.start"));
  later->setActive(true);
  journal.clear();
  frame(1);
  EXPECT_EQ(journal.of("second"), (Lines{"second.start", "second.step", "second.frame"}));
}

TEST_F(EngineTest, TreesSpawnedDuringTheStartPassStartInThatPass) {
  const Template rig = [&](World& e) -> GameObject& {
    GameObject& root = e.create("spawned");
    GameObject& kid = e.create("kid", &root);
    kid.transform().setLocalPosition(Vec2{1, 0});
    // Created hooks run once the whole tree is built and placed.
    auto placed = [&](Probe& p) {
      p.note("at(" + std::to_string(int(p.transform().position().x)) + "," +
             std::to_string(int(p.transform().position().y)) + ")");
    };
    root.add<Probe>(journal, "spawned", ProbeActions{.create = placed});
    kid.add<Probe>(journal, "kid", ProbeActions{.create = placed});
    return root;
  };
  probe("spawner", {.start = [&](Probe& p) {
          GameObject& root = p.engine().spawn(rig, Vec2{5, 7}, 90);
          p.note("spawn-returned");
          EXPECT_FLOAT_EQ(root.transform().rotation(), 90);
        }});
  probe("bystander");
  frame(1);
  const Lines expected = {
      "spawner.create", "bystander.create", "spawner.start",          "spawned.create",  "spawned.at(5,7)",
      "kid.create",     "kid.at(5,8)",      "spawner.spawn-returned", "bystander.start", "spawned.start",
      "kid.start",      "spawner.frame",    "bystander.frame",        "spawned.frame",   "kid.frame",
  };
  EXPECT_EQ(journal.lines, expected);
}

TEST(StartPass, BehavioursCreatedAfterThePassStartInTheNextFrame) {
  for (const std::string when : {"step", "frame"}) {
    SCOPED_TRACE(when);
    Journal journal;
    Engine engine;
    auto makeLate = [&](Probe& p) {
      if (p.clock().frame() == 0 && !p.engine().find<OtherProbe>())
        p.engine().create("late").add<OtherProbe>(journal, "late");
    };
    ProbeActions actions;
    (when == "step" ? actions.step : actions.frame) = makeLate;
    engine.create("maker").add<Probe>(journal, "maker", actions);
    engine.frame(0.02);
    EXPECT_EQ(journal.of("late"), Lines{"late.create"});
    journal.clear();
    engine.frame(0.02);
    EXPECT_EQ(journal.of("late"), (Lines{"late.start", "late.step", "late.frame"}));
  }
}

}  // namespace
}  // namespace ka::test
