// What the match draws on windows of every shape: both fighters whole in the picture in every frame
// of a hard-fought match, the camera's own size and place untouched, a wide screen filled as a
// 16:9 one is, and a hit's jolt that dies away and draws no random numbers.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>

#include "kit/game_test.h"
#include "platform/engine/camera.h"
#include "platform/ui/ui.h"
#include "presentation/view_fit.h"

namespace ka::test {
namespace {

/// Every drawn part of the fighter whose body carries `bodyTag`: the body's object and all that
/// hangs from the fighter's root.
Rect partsOf(const Engine& e, const char* bodyTag) {
  const GameObject* body = e.findWithTag(bodyTag);
  const GameObject* root = body;
  while (root && root->parent()) root = root->parent();
  Rect all{};
  bool any = false;
  std::function<void(const GameObject&)> visit = [&](const GameObject& o) {
    if (const Drawable* d = o.get<Drawable>(); d && o.live())
      if (const auto b = d->bounds()) {
        if (!any) all = *b;
        const float x0 = std::min(all.x, b->x), y0 = std::min(all.y, b->y);
        const float x1 = std::max(all.x + all.w, b->x + b->w), y1 = std::max(all.y + all.h, b->y + b->h);
        all = {x0, y0, x1 - x0, y1 - y0};
        any = true;
      }
    for (const GameObject* c : o.children()) visit(*c);
  };
  if (root) visit(*root);
  return all;
}

bool inside(const Rect& inner, const Rect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

using Shape = std::tuple<int, int, const char*>;
class FightersInView : public GameTest, public ::testing::WithParamInterface<Shape> {};

TEST_P(FightersInView, BothFightersStayWholeInThePictureThroughAMatch) {
  const auto [w, h, mode] = GetParam();
  start(mode, /*players=*/2, /*seed=*/4);
  engine().setScreenSize(w, h);
  // Both players mash, one a little behind the other: hits, knock-backs and hops all match long.
  int checked = 0;
  for (int f = 0; f < 1500; ++f) {
    for (auto [control, offset] : {std::pair{"blue-punch", 0}, std::pair{"red-punch", 3}}) {
      if ((f + offset) % 10 == 0) engine().ui().queue({ControlAction::Press, control});
      if ((f + offset) % 10 == 5) engine().ui().queue({ControlAction::Release, control});
    }
    frame();
    if (!engine().findWithTag("LeftBody") || !engine().findWithTag("RightBody")) continue;  // a reload
    const Rect view = engine().currentView().worldRect();
    for (const char* tag : {"LeftBody", "RightBody"}) {
      const Rect parts = partsOf(engine(), tag);
      ASSERT_TRUE(inside(parts, view)) << tag << " cut at frame " << f << " on " << w << "x" << h << " (" << mode
                                       << "): parts x " << parts.x << ".." << parts.x + parts.w << ", view x " << view.x
                                       << ".." << view.x + view.w << ", parts y " << parts.y << ".."
                                       << parts.y + parts.h << ", view y " << view.y << ".." << view.y + view.h;
    }
    ++checked;
  }
  EXPECT_GT(checked, 1000);
}

INSTANTIATE_TEST_SUITE_P(Sizes, FightersInView,
                         ::testing::Values(Shape{1280, 720, "crazy"}, Shape{800, 480, "real"},
                                           Shape{2400, 1080, "kick"}, Shape{1080, 2400, "crazy"},
                                           Shape{1080, 2400, "real"}, Shape{720, 1600, "kick"}),
                         [](const auto& info) {
                           return std::to_string(std::get<0>(info.param)) + "x" +
                                  std::to_string(std::get<1>(info.param)) + "_" + std::get<2>(info.param);
                         });

TEST(ViewFitShape, AWideScreenShowsWhatA16By9OneShowsAcrossAndATallOneKeepsTheSize) {
  struct Case {
    float ortho, aspect, half;
  };
  const Case cases[] = {
      {17, 16.0f / 9, 17},          // the reference shape: as the camera says
      {22, 2400.0f / 1080, 17.6f},  // wider: lower, the fighters as big as on 16:9
      {17, 21.0f / 9, 15},          // much wider: never so low that a hop leaves the top
      {10, 21.0f / 9, 10},          // the close view of a result is never widened
      {22, 1080.0f / 2400, 22},     // upright: the fighters decide (see the match above)
  };
  for (const Case& c : cases)
    EXPECT_NEAR(ViewFit::shaped(c.ortho, c.aspect), c.half, 1e-4) << c.ortho << " at " << c.aspect;
}

class HitJoltRun : public GameTest {
 protected:
  struct Frame {
    Vec2 camera, red, blue;
    float size;
    Vec2 drawnOffset;
  };
  /// A crazy match, mashed or not; the picture is jolted in the listed frames.
  std::vector<Frame> play(std::initializer_list<int> jolts, bool mash) {
    start("crazy", 2, 5);
    std::vector<Frame> out;
    for (int f = 0; f < 150; ++f) {
      for (int j : jolts)
        if (f == j) engine().find<ViewFit>()->shake();
      if (mash && f % 8 == 0) engine().ui().queue({ControlAction::Press, "blue-punch"});
      if (mash && f % 8 == 4) engine().ui().queue({ControlAction::Release, "blue-punch"});
      frame();
      const Camera* cam = engine().mainCamera();
      out.push_back({cam->transform().position(), engine().findWithTag("LeftBody")->transform().position(),
                     engine().findWithTag("RightBody")->transform().position(), cam->orthographicSize(),
                     cam->drawnOffset()});
    }
    return out;
  }
};

TEST_F(HitJoltRun, AJoltMovesOnlyThePictureAndDiesAway) {
  // The camera's own place and size and the fight itself are exactly as without the jolts.
  const auto still = play({}, true);
  const auto jolted = play({40, 100}, true);
  for (size_t f = 0; f < still.size(); ++f) {
    EXPECT_EQ(still[f].camera.x, jolted[f].camera.x) << f;
    EXPECT_EQ(still[f].size, jolted[f].size) << f;
    EXPECT_EQ(still[f].red.x, jolted[f].red.x) << f;
    EXPECT_EQ(still[f].blue.y, jolted[f].blue.y) << f;
  }
  // With nobody punching, the only jolts are the two asked for.
  const auto calm = play({40, 100}, false);
  auto moved = [&](int f) { return std::abs(calm[size_t(f)].drawnOffset.x) + std::abs(calm[size_t(f)].drawnOffset.y); };
  EXPECT_EQ(moved(39), 0);
  EXPECT_GT(moved(41), 0.05f);
  EXPECT_EQ(moved(40 + int(ViewFit::kShakeSeconds * 60) + 2), 0) << "over in a fifth of a second";
  EXPECT_GT(moved(101), 0.05f);
}

class PadsByShape : public GameTest {};

TEST_F(PadsByShape, SidewaysTheHalvesAreLeftAndRightUprightTheEnds) {
  struct Case {
    int w, h, players;
    Vec2 at;  // a point of the screen, as a fraction of its width and height from the top left
    const char* control;
  };
  const Case cases[] = {
      {1280, 720, 2, {0.2f, 0.6f}, "red-punch"},   {1280, 720, 2, {0.8f, 0.6f}, "blue-punch"},
      {1080, 2400, 2, {0.8f, 0.2f}, "red-punch"},  {1080, 2400, 2, {0.2f, 0.8f}, "blue-punch"},
      {1080, 2400, 1, {0.5f, 0.3f}, "blue-punch"},  // one player: the whole screen is the player's
  };
  for (const Case& c : cases) {
    start("crazy", c.players, 1);
    engine().setScreenSize(c.w, c.h);
    frame();
    const Button* b = engine().ui().controlAt({c.at.x * float(c.w), c.at.y * float(c.h)});
    ASSERT_TRUE(b) << c.w << "x" << c.h;
    EXPECT_EQ(b->gameObject().name(), c.control) << c.w << "x" << c.h << " at " << c.at.x << "," << c.at.y;
  }
}

}  // namespace
}  // namespace ka::test
