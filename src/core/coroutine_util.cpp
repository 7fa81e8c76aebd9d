#include "core/coroutine_util.h"

#include "platform/engine/world.h"

namespace ka {

namespace {
/// How far a frame may fall short of a wait's end and still count as reaching it. The clock sums
/// frame times in doubles, and the length comes as a float: at 60 frames a second, six frames
/// read a hair under 0.1f. Frames are milliseconds apart, so a microsecond never ends one early.
constexpr double kSlack = 1e-6;
}  // namespace

Routine CoroutineUtil::WaitForRealSeconds(float time) {
  const World* world = World::current();
  KA_ASSERT(world != nullptr);  // started outside every world's frame and build: no clock to read
  const Clock& clock = world->clock();
  const double start = clock.realTime();
  const double length = time;
  double end = start + length;
  for (;;) {
    const double now = clock.realTime();
    if (now + kSlack >= end) co_return;
    const double scale = clock.timeScale();
    // While paused the end is pushed out of reach; back at normal speed the length is restored
    // (a step late, so a wait that ran out during the pause ends one frame after it).
    if (scale == 0)
      end = start + now;
    else if (scale == 1)
      end = start + length;
    co_await nextFrame();
  }
}

}  // namespace ka
