// The real-time wait through the real routine pass: on time in normal play and in slow motion,
// never over while paused, and one frame late once a pause has pushed its end away.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/coroutine_util.h"
#include "kit/game_test.h"

namespace ka::test {
namespace {

/// Runs one wait the way the game's routines do, and notes the real clock around it.
class Waiter : public Behaviour {
 public:
  Routine waitFor(float seconds) {
    startedAt = clock().realTime();
    co_await startRoutine(CoroutineUtil::WaitForRealSeconds(seconds));
    endedAt = clock().realTime();
    done = true;
  }
  double startedAt = -1, endedAt = -1;
  bool done = false;
};

/// A stretch of real time at one time scale.
struct Stretch {
  double scale;
  double seconds;
};

struct WaitCase {
  const char* name;
  double startAt;     // real clock when the wait starts
  double startScale;  // time scale then
  float length;
  std::vector<Stretch> then;
  double endsAfter;  // real seconds from the start to the frame in which the wait ends
};

class RealTimeWait : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    launch();
  }
};

TEST_F(RealTimeWait, EndsAsTheClockAndTheTimeScaleSay) {
  const std::vector<WaitCase> cases = {
      {"normal play", 1, 1, 3, {{1, 5}}, 3},
      {"a long wait", 1, 1, 30, {{1, 31}}, 30},
      {"paused ten seconds in the middle: one frame after the pause lifts",
       1,
       1,
       3,
       {{1, 1}, {0, 10}, {1, 5}},
       11 + 2 * kFrame},
      {"paused before its time and lifted after it", 1, 1, 3, {{1, 2.5}, {0, 0.5}, {1, 5}}, 3 + 2 * kFrame},
      {"a pause that ends before the time is up costs nothing", 1, 1, 3, {{1, 1}, {0, 1}, {1, 5}}, 3},
      {"started while paused: only after a frame at scale 1", 1, 0, 2, {{0, 20}, {1, 5}}, 20 + 2 * kFrame},
      {"slow motion from the start", 1, 0.4, 1, {{0.4, 3}}, 1},
      {"slow motion after normal play", 1, 1, 1, {{1, 0.5}, {0.4, 3}}, 1},
      {"from a pause straight into slow motion: on at normal speed again",
       20,
       1,
       3,
       {{1, 1}, {0, 2}, {0.4, 10}, {1, 5}},
       13 + 2 * kFrame},
      // The last paused step left the end at start + that reading: 2 + 5 on the real clock.
      {"from a pause straight into slow motion: or once the clock passes the pushed end",
       2,
       1,
       3,
       {{1, 1}, {0, 2}, {0.4, 10}},
       5},
      {"zero", 1, 1, 0, {}, 0},
      {"zero while paused", 1, 0, 0, {}, 0},
      {"negative", 1, 1, -2, {}, 0},
  };
  for (const WaitCase& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    while (realTime() < c.startAt) frame();
    ASSERT_EQ(realTime(), c.startAt);
    engine().clock().setTimeScale(c.startScale);
    Waiter& w = engine().create("waiter").add<Waiter>();
    w.startRoutine(w.waitFor(c.length));
    EXPECT_EQ(w.done, c.endsAfter == 0) << "a wait of nothing ends at its first step, in the frame it starts";
    for (const Stretch& s : c.then) {
      engine().clock().setTimeScale(s.scale);
      for (double until = realTime() + s.seconds; realTime() < until && !w.done;) frame();
    }
    ASSERT_TRUE(w.done);
    EXPECT_EQ(w.endedAt - w.startedAt, c.endsAfter);
    engine().clock().setTimeScale(1);
  }
}

// At the game's own 60 frames a second no frame time is a binary fraction, so a wait must not end
// a frame late because its end and the clock were rounded apart: it ends in the first frame at
// least its length later, whatever frame it starts in.
TEST_F(RealTimeWait, EndsOnTheFirstFrameAtLeastItsLengthLaterAtSixtyFrames) {
  constexpr double kSixtieth = 1.0 / 60;
  for (double length : {0.1, 0.3, 0.45, 0.7, 2.0, 3.0}) {
    const int frames = int(std::ceil(length * 60 - 1e-9));
    for (int startFrame = 0; startFrame < 120; ++startFrame) {
      SCOPED_TRACE(std::to_string(length) + " s from frame " + std::to_string(startFrame));
      Waiter& w = engine().create("waiter").add<Waiter>();
      frame(1, kSixtieth);
      w.startRoutine(w.waitFor(float(length)));
      int n = 0;
      while (!w.done && n < frames + 5) {
        frame(1, kSixtieth);
        ++n;
      }
      EXPECT_EQ(n, frames);
      engine().destroy(w.gameObject());
      frame(startFrame % 7, kSixtieth);  // start the next wait at another point of the clock
    }
  }
}

// A wait reads the clock of the world whose frame or build is under way; started where none is (a
// behaviour of one engine after another engine has gone), it is stopped, not left to read nothing.
TEST(RealTimeWaitDeathTest, StartedOutsideEveryWorldStopsTheCaller) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Engine engine;
  Waiter& w = engine.create("waiter").add<Waiter>();
  { Engine other; }  // the world running last is gone: none is current
  ASSERT_EQ(World::current(), nullptr);
  EXPECT_DEATH(w.startRoutine(CoroutineUtil::WaitForRealSeconds(1)), "contract broken: world != nullptr");
}

}  // namespace
}  // namespace ka::test
