// What suits a player's hands and eyes: a pulse felt on a scoring hit and a win while HAPTICS is
// on, a hit without the picture's jolt and the head's flash while REDUCE MOTION is on, and both
// switches kept in the saved store from the settings panel on.

#include <gtest/gtest.h>

#include "core/comfort.h"
#include "kit/game_test.h"
#include "platform/engine/camera.h"

namespace ka::test {
namespace {

class Comfort : public GameTest {
 protected:
  RecordingHaptics& haptics() { return dynamic_cast<RecordingHaptics&>(engine().haptics()); }
  size_t flashes() {
    size_t n = 0;
    // The hit head's squash and flush.
    for (const auto& o : engine().objects()) n += o->live() && o->name() == "head-squash";
    return n;
  }
  /// How far the picture stands off the camera: the jolt.
  float jolt() {
    const Camera* cam = engine().mainCamera();
    const Vec2 d = engine().currentView().center - cam->transform().position();
    return std::abs(d.x) + std::abs(d.y);
  }
};

TEST_F(Comfort, AScoringHitAndAWinArePulsesWhileHapticsIsOn) {
  for (bool on : {true, false}) {
    SCOPED_TRACE(on ? "on" : "off");
    start("crazy", 2);
    state::Comfort::haptics = on;
    frame();
    ASSERT_EQ(haptics().count(), 0u);
    hit(Side::Blue);
    frame(2);
    ASSERT_EQ(haptics().count(), on ? 1u : 0u);
    if (on) {
      EXPECT_EQ(haptics().recent().back().milliseconds, 35);
    }
    the<TimerMode>().timer = 0.05f;
    ASSERT_TRUE(runUntil([&] { return hud().timedResultShown; }, 30));
    frame();
    ASSERT_EQ(haptics().count(), on ? 2u : 0u);
    if (on) {
      EXPECT_EQ(haptics().recent().back().milliseconds, 180);
    }
  }
}

TEST_F(Comfort, ReducedMotionLeavesOutTheJoltAndTheFlash) {
  for (bool reduced : {false, true}) {
    SCOPED_TRACE(reduced ? "reduced" : "full");
    start("crazy", 2);
    state::Comfort::reducedMotion = reduced;
    frame();
    hit(Side::Blue);
    frame(2);
    EXPECT_EQ(flashes(), reduced ? 0u : 1u);
    if (reduced) {
      EXPECT_EQ(jolt(), 0.0f);
    } else {
      EXPECT_GT(jolt(), 0.0f);
    }
    EXPECT_EQ(engine().count<DestroyBoom>(), 1u) << "the burst at the fist shows either way";
  }
}

TEST_F(Comfort, TheSwitchesAreKeptInTheStoreAndReadBackByTheNextScene) {
  boot();
  engine().loadSceneNow("MainMenu");
  frame();
  click("settings");
  EXPECT_TRUE(shown("haptics")) << "on for a new player";
  EXPECT_TRUE(shown("reduced-motion-off")) << "full motion for a new player";
  click("haptics");
  click("reduced-motion-off");
  frame();
  EXPECT_EQ(stored(keys::Haptics), 0);
  EXPECT_EQ(stored(keys::ReducedMotion), 1);
  EXPECT_EQ(label("haptics-off-caption"), "HAPTICS OFF");
  EXPECT_EQ(label("reduced-motion-caption"), "REDUCE MOTION ON");

  // A match reads them as kept.
  state::Comfort::haptics = true;
  state::Comfort::reducedMotion = false;
  engine().loadSceneNow("Boxing");
  frame();
  EXPECT_FALSE(state::Comfort::haptics);
  EXPECT_TRUE(state::Comfort::reducedMotion);
  engine().loadSceneNow("MainMenu");
  frame();
  click("settings");
  EXPECT_TRUE(shown("haptics-off"));
  EXPECT_FALSE(shown("reduced-motion-off"));
}

}  // namespace
}  // namespace ka::test
