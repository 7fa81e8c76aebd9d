// Timed routines on the real scheduler, driven by real frames.

#include <string>
#include <vector>

#include "kit/probe.h"

namespace ka::test {
namespace {

using Lines = std::vector<std::string>;

std::string at(const Probe* p) { return "@" + std::to_string(p->clock().frame()); }

// Writes a line when its frame is freed, so a test sees that a stopped routine is gone for good.
struct FreedNote {
  Probe* p;
  std::string what;
  ~FreedNote() { p->note(what + ".freed"); }
};

Routine everyFrame(Probe* p, std::string name) {
  FreedNote freed{p, name};
  for (;;) {
    p->note(name + at(p));
    co_await nextFrame();
  }
}

Routine beginThenNextFrame(Probe* p) {
  p->note("begin" + at(p));
  co_await nextFrame();
  p->note("next" + at(p));
}

Routine waitGameSeconds(Probe* p, double s) {
  p->note("wait" + at(p));
  co_await seconds(s);
  p->note("waited" + at(p));
}

Routine child(Probe* p, double s) {
  p->note("child.begin" + at(p));
  if (s > 0) co_await seconds(s);
  p->note("child.end" + at(p));
}

Routine parentAwaitingHandle(Probe* p, double s) {
  p->note("parent.begin" + at(p));
  co_await p->startRoutine(child(p, s));
  p->note("parent.resumed" + at(p));
  co_await nextFrame();
  p->note("parent.next" + at(p));
}

Routine parentAwaitingDirectly(Probe* p, double s) {
  p->note("parent.begin" + at(p));
  co_await child(p, s);
  p->note("parent.resumed" + at(p));
  co_await nextFrame();
  p->note("parent.next" + at(p));
}

class RoutineTest : public EngineTest {
 protected:
  // A probe that has started, after one frame.
  Probe& started(const std::string& name) {
    Probe& p = probe(name);
    frame(1);
    journal.clear();
    return p;
  }
};

TEST_F(RoutineTest, StartingRunsAtOnceUpToTheFirstWaitAndNextFrameResumesInTheRoutinePass) {
  Probe& p = started("p");
  const RoutineHandle h = p.startRoutine(beginThenNextFrame(&p));
  EXPECT_EQ(journal.lines, Lines{"p.begin@0"});
  EXPECT_TRUE(p.routineRunning(h));
  frame(1);
  EXPECT_EQ(journal.without("step"), (Lines{"p.begin@0", "p.frame", "p.next@1"}));
  EXPECT_FALSE(p.routineRunning(h));
}

TEST_F(RoutineTest, ARoutineStartedInAHookWaitsForTheNextFrame) {
  for (const std::string hook : {"start", "frame"}) {
    SCOPED_TRACE(hook);
    journal.clear();
    ProbeActions actions;
    (hook == "start" ? actions.start : actions.frame) = [](Probe& p) {
      if (p.frames <= 1) p.startRoutine(beginThenNextFrame(&p));
    };
    Probe& p = probe(hook, actions);
    frame(2);
    const int begun = int(engine.clock().frame()) - 1;
    const Lines expected = {hook + ".begin@" + std::to_string(begun), hook + ".next@" + std::to_string(begun + 1)};
    Lines got;
    for (const auto& l : journal.of(p.label()))
      if (l.find('@') != std::string::npos) got.push_back(l);
    EXPECT_EQ(got, expected);
  }
}

TEST(Routines, GameSecondsFollowTheTimeScale) {
  // 0.99 s of game time in frames of 0.05 s real time: 20 frames at full speed, 2.5 times as many
  // in slow motion.
  struct Case {
    double scale;
    int frames;
  } cases[] = {{1, 20}, {0.4, 50}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    Journal j;
    Engine e;
    e.clock().setTimeScale(c.scale);
    Probe& p = e.create("p").add<Probe>(j, "p");
    e.frame(0.05);
    p.startRoutine(waitGameSeconds(&p, 0.99));
    int n = 0;
    while (!j.has("p.waited@" + std::to_string(e.clock().frame())) && n < 1000) {
      e.frame(0.05);
      ++n;
    }
    EXPECT_EQ(n, c.frames);
  }
}

TEST_F(RoutineTest, GameSecondsStandStillWhilePaused) {
  Probe& p = started("p");
  engine.clock().setTimeScale(0);
  p.startRoutine(waitGameSeconds(&p, 0.09));
  frame(300);
  EXPECT_EQ(journal.only("waited").size(), 0u);
  engine.clock().setTimeScale(1);
  frame(5);
  EXPECT_EQ(journal.only("waited").size(), 0u);
  frame(1);
  EXPECT_EQ(journal.only("waited").size(), 1u);
}

TEST_F(RoutineTest, AnAwaitedRoutineHandsBackInThePassItEnds) {
  struct Case {
    const char* form;
    Routine (*parent)(Probe*, double);
  } forms[] = {{"handle", parentAwaitingHandle}, {"direct", parentAwaitingDirectly}};
  for (const Case& c : forms) {
    SCOPED_TRACE(c.form);
    journal.clear();
    Probe& p = started(std::string("p") + c.form);
    const std::string who = p.label() + ".";
    const int f = int(engine.clock().frame());

    // The awaited routine waits: the caller resumes in the same frame the child ends in.
    p.startRoutine(c.parent(&p, 0.1));
    frame(10);
    Lines got;
    for (const auto& l : journal.of(p.label()))
      if (l.find('@') != std::string::npos) got.push_back(l.substr(who.size()));
    ASSERT_EQ(got.size(), 5u) << testing::PrintToString(got);
    EXPECT_EQ(got[0], "parent.begin@" + std::to_string(f));
    EXPECT_EQ(got[1], "child.begin@" + std::to_string(f));
    const std::string endFrame = got[2].substr(got[2].find('@'));
    EXPECT_EQ(got[2], "child.end" + endFrame);
    EXPECT_EQ(got[3], "parent.resumed" + endFrame);
    EXPECT_EQ(got[4], "parent.next@" + std::to_string(std::stoi(endFrame.substr(1)) + 1));

    // The awaited routine ends in its first run: the caller goes on at once, no frame lost.
    journal.clear();
    const int g = int(engine.clock().frame());
    p.startRoutine(c.parent(&p, 0));
    const std::string now = "@" + std::to_string(g);
    EXPECT_EQ(journal.lines, (Lines{who + "parent.begin" + now, who + "child.begin" + now, who + "child.end" + now,
                                    who + "parent.resumed" + now}));
    frame(1);
    EXPECT_TRUE(journal.has(who + "parent.next@" + std::to_string(g + 1)));
  }
}

TEST_F(RoutineTest, RoutinesStartByName) {
  Probe& p = started("p");
  p.registerRoutine("blink", [&p] { return everyFrame(&p, "blink"); });
  const RoutineHandle h = p.startRoutine(std::string("blink"));
  EXPECT_TRUE(p.routineRunning(h));
  EXPECT_TRUE(journal.has("p.blink@0"));
  frame(1);
  EXPECT_TRUE(journal.has("p.blink@1"));

  const RoutineHandle none = p.startRoutine(std::string("no such routine"));
  EXPECT_FALSE(none);
  EXPECT_FALSE(p.routineRunning(none));
}

TEST_F(RoutineTest, StoppedRoutinesNeverResumeAndAreFreed) {
  Probe& p = started("p");
  const RoutineHandle a = p.startRoutine(everyFrame(&p, "a"));
  const RoutineHandle b = p.startRoutine(everyFrame(&p, "b"));
  const RoutineHandle c = p.startRoutine(everyFrame(&p, "c"));
  frame(1);
  p.stopRoutine(a);
  EXPECT_FALSE(p.routineRunning(a));
  EXPECT_TRUE(p.routineRunning(b));
  journal.clear();
  frame(2);
  EXPECT_EQ(journal.only("a"), Lines{"p.a.freed"});
  EXPECT_EQ(journal.only("b@").size(), 2u);

  p.stopAllRoutines();
  EXPECT_FALSE(p.routineRunning(b));
  EXPECT_FALSE(p.routineRunning(c));
  journal.clear();
  frame(3);
  EXPECT_EQ(journal.only("b"), Lines{"p.b.freed"});
  EXPECT_EQ(journal.only("c"), Lines{"p.c.freed"});
}

TEST_F(RoutineTest, AStoppedCallerIsNotResumedWhenItsChildEnds) {
  Probe& p = started("p");
  const RoutineHandle parent = p.startRoutine(parentAwaitingHandle(&p, 0.1));
  p.stopRoutine(parent);
  frame(20);
  EXPECT_EQ(journal.only("child.end").size(), 1u);
  EXPECT_EQ(journal.only("parent.resumed").size(), 0u);
}

TEST_F(RoutineTest, RoutinesEndWithTheirBehaviour) {
  Probe& p = started("p");
  Probe& q = started("q");
  p.startRoutine(everyFrame(&p, "loop"));
  q.startRoutine(everyFrame(&q, "loop"));
  engine.destroy(p.gameObject());
  frame(1);
  EXPECT_TRUE(journal.has("p.loop.freed"));
  journal.clear();
  frame(3);
  EXPECT_EQ(journal.of("p"), Lines{});
  EXPECT_EQ(journal.only("loop@").size(), 3u);  // q's goes on
}

TEST_F(RoutineTest, RoutinesEndWithTheirSceneButKeptOnesGoOn) {
  engine.registerScene("a", [&](World& e) {
    GameObject& kept = e.create("kept");
    e.keepAcrossLoads(kept);
    kept.add<Probe>(journal, "kept", ProbeActions{.start = [](Probe& p) { p.startRoutine(everyFrame(&p, "loop")); }});
    e.create("stage").add<Probe>(journal, "stage",
                                 ProbeActions{.start = [](Probe& p) { p.startRoutine(everyFrame(&p, "loop")); }});
  });
  engine.registerScene("b", [](World&) {});
  engine.loadSceneNow("a");
  frame(2);
  engine.loadScene("b");
  frame(1);
  EXPECT_TRUE(journal.has("stage.loop.freed"));
  journal.clear();
  frame(3);
  EXPECT_EQ(journal.only("loop@"), (Lines{"kept.loop@3", "kept.loop@4", "kept.loop@5"}));
}

TEST_F(RoutineTest, HidingTheObjectDoesNotStopItsRoutines) {
  Probe& p = started("p");
  p.startRoutine(everyFrame(&p, "loop"));
  p.gameObject().setActive(false);
  journal.clear();
  frame(3);
  EXPECT_EQ(journal.lines, (Lines{"p.loop@1", "p.loop@2", "p.loop@3"}));
}

TEST_F(RoutineTest, ThePassResumesRoutinesInBehaviourOrder) {
  Probe& b = started("b");
  Probe& early = probe<PriorityProbe<-1>>("early");
  Probe& a = started("a");
  b.startRoutine(everyFrame(&b, "one"));
  a.startRoutine(everyFrame(&a, "one"));
  b.startRoutine(everyFrame(&b, "two"));
  early.startRoutine(everyFrame(&early, "one"));
  journal.clear();
  frame(1);
  Lines got;
  for (const auto& l : journal.lines)
    if (l.find('@') != std::string::npos) got.push_back(l);
  EXPECT_EQ(got, (Lines{"early.one@2", "b.one@2", "b.two@2", "a.one@2"}));
}

// ---- Routines that pull the rug from under themselves ----

Routine stopsItselfByHandle(Probe* p, RoutineHandle* self) {
  FreedNote freed{p, "r"};
  co_await nextFrame();
  p->stopRoutine(*self);
  p->note("stopped-itself");
  co_await nextFrame();
  p->note("resumed-after-stop");
}

Routine stopsAllAndEnds(Probe* p) {
  FreedNote freed{p, "r"};
  co_await nextFrame();
  p->stopAllRoutines();
  p->note("stopped-all");
}

Routine destroysItsObject(Probe* p, bool waitAfter) {
  FreedNote freed{p, "r"};
  co_await nextFrame();
  p->engine().destroy(p->gameObject());
  p->note("destroyed-own-object");
  if (waitAfter) {
    co_await nextFrame();
    p->note("resumed-after-destroy");
  }
}

TEST(Routines, ARoutineMayStopItselfOrDestroyItsOwnObject) {
  struct Case {
    const char* name;
    Lines expected;
  } cases[] = {
      {"stop by handle", {"stopped-itself", "r.freed"}},
      {"stop all", {"stopped-all", "r.freed"}},
      {"destroy, then wait", {"destroyed-own-object", "destroy", "r.freed"}},
      {"destroy, then end", {"destroyed-own-object", "r.freed", "destroy"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Journal j;
    Engine e;
    Probe& p = e.create("p").add<Probe>(j, "p");
    e.frame(kFrame);
    RoutineHandle self;
    const std::string name = c.name;
    if (name == "stop by handle") self = p.startRoutine(stopsItselfByHandle(&p, &self));
    if (name == "stop all") p.startRoutine(stopsAllAndEnds(&p));
    if (name == "destroy, then wait") p.startRoutine(destroysItsObject(&p, true));
    if (name == "destroy, then end") p.startRoutine(destroysItsObject(&p, false));
    j.clear();
    for (int i = 0; i < 4; ++i) e.frame(kFrame);
    Lines got;
    for (const auto& l : j.without("step"))
      if (l != "p.frame") got.push_back(l.substr(2));
    EXPECT_EQ(got, c.expected);
  }
}

}  // namespace
}  // namespace ka::test
