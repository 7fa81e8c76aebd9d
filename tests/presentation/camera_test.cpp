// The match camera: its zoom target by screen height, a glide and a zoom at constant speed that
// stop exactly on target, the game clock's pauses and slow motion, and the stand-in point for a
// missing fighter.

#include <gtest/gtest.h>

#include "kit/bench.h"
#include "kit/game_test.h"
#include "platform/engine/camera.h"
#include "presentation/main_camera.h"

namespace ka::test {
namespace {

class CameraTarget : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    presetMatch();
  }
};

TEST_F(CameraTarget, TheScreenHeightPicksTheWideViewOverTheSetUpsSeventeen) {
  struct Case {
    int height;
    float target;
  };
  for (const Case& c : {Case{480, 17}, Case{720, 17}, Case{755, 17}, Case{756, 22}, Case{1080, 22}}) {
    SCOPED_TRACE(c.height);
    SetUp();
    MainCamera::targetOrtho = 10;  // left over from a result screen
    startMatch(1, c.height);
    EXPECT_EQ(MainCamera::targetOrtho, c.target);
    TearDown();
  }
}

TEST_F(CameraTarget, WithoutARedFighterTheCameraFramesThePointAndTheBlueFighter) {
  HUDController::LeftCharacterId = 0;
  startMatch();
  MainCamera& cam = the<MainCamera>();
  GameObject* point = engine().findWithTag("Point");
  ASSERT_NE(point, nullptr);
  EXPECT_EQ(cam.f1.get(), &point->transform());
  EXPECT_EQ(cam.f2.get(), &body(Side::Blue).transform());
  runSeconds(3);
  const float mid = (point->transform().position().x + body(Side::Blue).transform().position().x) / 2;
  EXPECT_NEAR(cam.transform().position().x, mid, 0.05f);
}

/// The camera on a bench: two markers to follow and the stand-in point.
class CameraGlide : public LimbRig {
 protected:
  GameObject& marker(const char* tag, float x) {
    GameObject& o = engine().create(tag);
    o.setTag(tag);
    o.transform().setPosition(Vec2{x, 3});
    return o;
  }
  MainCamera& camera(float x, float size) {
    GameObject& o = engine().create("MainCamera");
    o.transform().setPosition(Vec3{x, 9, -10});
    o.add<Camera>().setOrthographicSize(size);
    return o.add<MainCamera>();
  }
  float x(const MainCamera& c) { return c.transform().position().x; }
  float size() { return engine().mainCamera()->orthographicSize(); }
};

TEST_F(CameraGlide, GlidesAtConstantSpeedAndStopsOnTheMidpoint) {
  struct Case {
    float left, right, from, aim;
  };
  // 100 units at 40 a second: 2.5 seconds, 160 frames of 0.625.
  for (const Case& c : {Case{-10, 30, 110, 10}, Case{30, -10, -90, 10}, Case{5, 5, 105, 5}}) {
    SCOPED_TRACE(testing::Message() << c.left << ", " << c.right << " from " << c.from);
    SetUp();
    marker("LeftBody", c.left);
    marker("RightBody", c.right);
    marker("Point", 0);
    MainCamera& cam = camera(c.from, 17);
    const float way = c.aim > c.from ? 0.625f : -0.625f;
    for (int k = 1; k <= 180; ++k) {
      frame();
      ASSERT_EQ(x(cam), k < 160 ? c.from + way * float(k) : c.aim) << "frame " << k;
      ASSERT_EQ(cam.transform().position3().y, 9);
      ASSERT_EQ(cam.transform().position3().z, -10);
    }
    TearDown();
  }
}

TEST_F(CameraGlide, ZoomsAtAQuarterOfTheGlideSpeedAndStopsOnTheTarget) {
  marker("LeftBody", 0);
  marker("RightBody", 0);
  MainCamera& cam = camera(0, 17);
  frame();
  ASSERT_EQ(MainCamera::targetOrtho, 17);
  // 7 of size at 10 a second: 0.7 seconds, a last short step in the 45th frame.
  MainCamera::targetOrtho = 10;
  for (int k = 1; k <= 60; ++k) {
    frame();
    ASSERT_EQ(size(), k < 45 ? 17 - 0.15625f * float(k) : 10.0f) << "frame " << k;
  }
  MainCamera::targetOrtho = 17;
  frame(45);
  EXPECT_EQ(size(), 17);
  EXPECT_EQ(x(cam), 0);
}

TEST_F(CameraGlide, StandsStillWhilePausedAndSlowsWithSlowMotion) {
  marker("LeftBody", -10);
  marker("RightBody", 30);
  MainCamera& cam = camera(110, 17);
  frame();
  MainCamera::targetOrtho = 10;
  const float x0 = x(cam), s0 = size();
  engine().clock().setTimeScale(0);
  frame(64);
  EXPECT_EQ(x(cam), x0);
  EXPECT_EQ(size(), s0);
  engine().clock().setTimeScale(0.4);
  for (int k = 1; k <= 10; ++k) {
    frame();
    EXPECT_NEAR(x(cam), x0 - 0.25f * float(k), 1e-4f);
    EXPECT_NEAR(size(), s0 - 0.0625f * float(k), 1e-4f);
  }
}

TEST_F(CameraGlide, AMissingBodyIsReplacedByThePointForTheWholeScene) {
  GameObject& point = marker("Point", -20);
  marker("RightBody", 20);
  MainCamera& cam = camera(0, 17);
  frame(3 * kFramesPerSecond);
  EXPECT_EQ(x(cam), 0);  // (-20 - 1.5 + 20 + 1.5) / 2
  // A body that turns up later is not followed: the camera keeps to the point.
  marker("LeftBody", 10);
  point.transform().setPosition(Vec2{-10, 3});
  frame(64);
  EXPECT_EQ(x(cam), 5);
}

}  // namespace
}  // namespace ka::test
