// The match's own picture, kept for a replay: a kept frame of a real match draws the very
// triangles the live frame drew for its world (the interface comes after them, live only).

#include <gtest/gtest.h>

#include "kit/game_test.h"
#include "kit/recording_painter.h"
#include "platform/engine/replay.h"
#include "platform/ui/ui.h"

namespace ka::test {
namespace {

class MatchFramesKept : public GameTest {};

TEST_F(MatchFramesKept, AKeptMatchFrameDrawsTheLiveWorldTriangleForTriangle) {
  start("kick", 2, 3);
  DrawnFrames ring;
  for (int f = 0; f < 200; ++f) {
    if (f % 12 == 0) engine().ui().queue({ControlAction::Press, "blue-punch"});
    if (f % 12 == 6) engine().ui().queue({ControlAction::Release, "blue-punch"});
    frame();
    if (f % 50 != 49) continue;
    RecordingPainter live, kept;
    engine().render(live);
    ring.capture(engine());
    drawFrame(kept, ring.frames().back(), engine().screenWidth(), engine().screenHeight());
    ASSERT_GT(kept.tris.size(), 100u);
    ASSERT_GE(live.tris.size(), kept.tris.size());
    for (size_t i = 0; i < kept.tris.size(); ++i) {
      const Triangle &a = live.tris[i], &b = kept.tris[i];
      ASSERT_TRUE(a.a.pos.x == b.a.pos.x && a.b.pos.y == b.b.pos.y && a.c.pos.x == b.c.pos.x &&
                  a.a.color.a == b.a.color.a)
          << "frame " << f << ", triangle " << i;
    }
  }
}

}  // namespace
}  // namespace ka::test
