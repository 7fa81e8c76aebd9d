#include "core/coroutine_util.h"

#include "platform/world.h"

namespace ka {

Routine CoroutineUtil::WaitForRealSeconds(float time) {
  const Clock& clock = World::current()->clock();
  const float start = float(clock.realTime());
  const float nullTime = time;
  for (;;) {
    const float now = float(clock.realTime());
    if (!(now < start + time)) co_return;
    const double scale = clock.timeScale();
    // While paused the end is pushed out of reach; back at normal speed the length is restored
    // (a step late, so a wait that ran out during the pause ends one frame after it).
    if (scale == 0) time = now;
    else if (scale == 1) time = nullTime;
    co_await nextFrame();
  }
}

}  // namespace ka
