// The kept frames of an instant replay: a kept frame draws exactly what was drawn live, even once
// the things in it are gone or have changed their looks; the ring holds the last seconds and no
// more; its memory is counted.

#include <gtest/gtest.h>

#include <memory>

#include "kit/frame.h"
#include "kit/recording_painter.h"
#include "platform/engine/camera.h"
#include "platform/engine/particles.h"
#include "platform/engine/replay.h"
#include "platform/frame/engine.h"

namespace ka::test {
namespace {

bool sameVertex(const Vertex& a, const Vertex& b) {
  return a.pos.x == b.pos.x && a.pos.y == b.pos.y && a.color.r == b.color.r && a.color.g == b.color.g &&
         a.color.b == b.color.b && a.color.a == b.color.a;
}

void expectSameTriangles(const RecordingPainter& live, const RecordingPainter& kept) {
  ASSERT_EQ(live.tris.size(), kept.tris.size());
  for (size_t i = 0; i < live.tris.size(); ++i) {
    EXPECT_TRUE(sameVertex(live.tris[i].a, kept.tris[i].a) && sameVertex(live.tris[i].b, kept.tris[i].b) &&
                sameVertex(live.tris[i].c, kept.tris[i].c))
        << "triangle " << i;
  }
}

class KeptFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_ = std::make_unique<Engine>();
    engine_->log().setEcho(false);
    GameObject& cam = engine_->create("camera");
    cam.transform().setPosition(Vec2{1, 2});
    cam.add<Camera>().setOrthographicSize(8);
    // A turned, scaled shape under a moving parent, a sparks effect, and one drawn behind.
    parent_ = &engine_->create("parent");
    parent_->transform().setPosition(Vec2{-2, 1});
    box_ = &engine_->create("box", parent_);
    box_->transform().setLocalPosition(Vec2{1, 0.5f});
    box_->transform().setLocalRotation(30);
    box_->transform().setLocalScale(Vec3{1.5f, 0.5f, 1});
    shape_ = &box_->add<Shape>();
    shape_->add(ShapePart::box({2, 1}, {}, Color(1, 0, 0, 1), Color(0, 0, 0, 1), 0.1f).gradient(Color(0, 0, 1, 1)));
    shape_->add(ShapePart::circle({0.5f, 0.5f}, 0.4f, Color(0, 1, 0, 0.5f)));
    GameObject& back = engine_->create("back");
    back.add<Shape>(std::vector{ShapePart::box({10, 10}, {}, Color(0.2f, 0.2f, 0.2f, 1))}).setSortOrder(-1);
    GameObject& sparks = engine_->create("sparks");
    ParticleDef d;
    d.look = ParticleDef::Look::Star;
    sparks.add<ParticleEffect>(d);
  }
  std::unique_ptr<Engine> engine_;
  GameObject *parent_ = nullptr, *box_ = nullptr;
  Shape* shape_ = nullptr;
};

TEST_F(KeptFrames, AKeptFrameDrawsWhatWasDrawnEvenWhenItsThingsAreGoneOrChanged) {
  DrawnFrames ring;
  engine_->frame(kFrame);
  engine_->frame(kFrame);
  RecordingPainter live;
  engine_->render(live);
  ring.capture(*engine_);
  ASSERT_EQ(ring.frames().size(), 1u);

  // Afterwards the box moves, changes its look and goes; the sparks fly on.
  parent_->transform().setPosition(Vec2{5, 5});
  shape_->parts()[0].fill = Color(1, 1, 0, 1);
  engine_->frame(kFrame);
  engine_->destroy(*box_);
  engine_->frame(kFrame);

  RecordingPainter kept;
  drawFrame(kept, ring.frames().front(), engine_->screenWidth(), engine_->screenHeight());
  expectSameTriangles(live, kept);
  EXPECT_GT(live.tris.size(), 20u) << "the fixture draws something";
}

TEST_F(KeptFrames, TheRingHoldsTheLastSecondsAndCountsItsMemory) {
  DrawnFrames ring(6.0);
  size_t after10s = 0;
  for (int f = 0; f < 20 * kFramesPerSecond; ++f) {
    engine_->frame(kFrame);
    ring.capture(*engine_);
    if (f == 10 * kFramesPerSecond) after10s = ring.bytes();
  }
  const auto& frames = ring.frames();
  EXPECT_LE(frames.back().realTime - frames.front().realTime, 6.0 + 1e-9);
  EXPECT_GE(frames.back().realTime - frames.front().realTime, 6.0 - 2 * kFrame);
  EXPECT_NEAR(double(frames.size()), 6.0 / kFrame + 1, 1.5);
  // Once full, the ring stays the size it is: nothing grows without bound.
  EXPECT_EQ(ring.bytes(), after10s);
  EXPECT_GT(after10s, frames.size() * sizeof(DrawnFrame));
  ring.clear();
  EXPECT_TRUE(ring.frames().empty());
}

}  // namespace
}  // namespace ka::test
