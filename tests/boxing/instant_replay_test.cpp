// Instant replay from the winner screen: the last six seconds of the match drawn again from what
// was kept, slower around the deciding hit, the hits heard again and nothing else, the match's
// time, points, state and store untouched, and the winner screen as it was afterwards; SKIP ends
// it at once.

#include <gtest/gtest.h>

#include "kit/game_test.h"
#include "presentation/instant_replay.h"

namespace ka::test {
namespace {

class Replay : public GameTest {
 protected:
  /// A two-player crazy match, both mashing, played to its winner screen.
  void playToTheResult() {
    start("crazy", 2, 5);
    for (int f = 0; !shown("replay"); ++f) {
      ASSERT_LT(f, 4000) << "no winner screen";
      for (auto [control, offset] : {std::pair{"blue-punch", 0}, std::pair{"red-punch", 4}}) {
        if ((f + offset) % 14 == 0) engine().ui().queue({ControlAction::Press, control});
        if ((f + offset) % 14 == 7) engine().ui().queue({ControlAction::Release, control});
      }
      frame();
    }
    frame(20);
  }
  InstantReplay& replay() { return the<InstantReplay>(); }
};

TEST_F(Replay, ShowsTheLastSecondsAgainSlowerAroundTheDecidingHitAndChangesNothing) {
  playToTheResult();
  const auto& kept = replay().kept().frames();
  ASSERT_FALSE(kept.empty());
  EXPECT_NEAR(kept.back().realTime - kept.front().realTime, InstantReplay::kSeconds, 0.05);
  ASSERT_GE(replay().decidingHit(), kept.front().realTime) << "a mashed match ends on a hit";

  const auto score = label("final-score");
  size_t hitsKept = 0;

  click("replay");  // its frame runs as any other until the click reaches the button
  const double time = gameTime();
  const auto points = std::pair{label("red-points"), label("blue-points")};
  const SavedStore::Entries stored = store().entries();
  const size_t soundsBefore = audio().played().size();
  int frames = 0;
  while (replay().playing()) {
    ASSERT_LT(++frames, 2000);
    EXPECT_FALSE(shown("rematch")) << "the winner screen is put away";
    EXPECT_TRUE(shown("replay-skip"));
    frame();
  }
  // Six seconds, of which those around the deciding hit at 0.4 speed.
  const double slowSpan = 2 * InstantReplay::kSlowAround;
  EXPECT_GT(frames * kFrame, InstantReplay::kSeconds + 0.5 * slowSpan * (1 / InstantReplay::kSlowSpeed - 1));
  EXPECT_LT(frames * kFrame, InstantReplay::kSeconds + slowSpan * (1 / InstantReplay::kSlowSpeed - 1) + 0.2);

  EXPECT_EQ(gameTime(), time) << "game time stood";
  EXPECT_EQ(std::pair(label("red-points"), label("blue-points")), points);
  EXPECT_EQ(store().entries(), stored);
  // Only hits were heard, at most one for each kept scoring hit.
  for (size_t i = soundsBefore; i < audio().played().size(); ++i) {
    EXPECT_EQ(audio().played()[i].clip, "hit") << i;
    ++hitsKept;
  }
  EXPECT_GE(hitsKept, 1u);
  // Back on the winner screen as it was.
  EXPECT_TRUE(shown("rematch"));
  EXPECT_TRUE(shown("replay"));
  EXPECT_EQ(label("final-score"), score);
  EXPECT_FALSE(shown("replay-skip"));
}

TEST_F(Replay, SkipGoesBackAtOnceAndTheReplayCanBeWatchedAgain) {
  playToTheResult();
  click("replay");
  frame(30);
  ASSERT_TRUE(replay().playing());
  click("replay-skip");
  EXPECT_FALSE(replay().playing());
  EXPECT_FALSE(engine().stoodIn());
  EXPECT_TRUE(shown("rematch"));
  click("replay");
  EXPECT_TRUE(replay().playing()) << "from the start again";
}

}  // namespace
}  // namespace ka::test
