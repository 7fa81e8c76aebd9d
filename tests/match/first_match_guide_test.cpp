// The guide over a person's first match: on a fresh store it holds the match still behind three
// cards, NEXT or SKIP (or Esc) lets it go and it is remembered, never shown again; runs that play by
// themselves never see it; How to Play shows the cards again without holding or remembering.

#include <gtest/gtest.h>

#include "core/saved_keys.h"
#include "kit/game_test.h"
#include "match/first_match_guide.h"

namespace ka::test {
namespace {

class Guide : public GameTest {
 protected:
  /// A player's run of the app on the test's folder, straight into a one-player crazy match.
  void playerStarts() {
    state::resetGameState();
    boot();
    app::LaunchOptions o;
    o.mode = "crazy";
    o.players = 1;
    app::applyLaunch(o);
    FirstMatchGuide::allowed = true;  // a window, nothing scripted
    engine().loadSceneNow("Boxing");
    frame();
    frame();
  }
  /// Game time advances over half a second of frames.
  bool matchRuns() {
    const double before = gameTime();
    frame(32);
    return gameTime() > before;
  }
};

TEST_F(Guide, AFreshStoreHoldsTheFirstMatchBehindThreeCardsOnce) {
  for (const char* ending : {"guide-next", "guide-skip", "Escape"}) {
    SCOPED_TRACE(ending);
    freshSave();
    playerStarts();
    ASSERT_TRUE(shown("guide-next"));
    EXPECT_EQ(label("guide-title"), "PRESS TO PUNCH");
    EXPECT_FALSE(matchRuns()) << "the match waits behind the guide";
    if (std::string(ending) == "guide-next") {
      click("guide-next");
      EXPECT_EQ(label("guide-title"), "A PUNCH ALSO HOPS");
      click("guide-next");
      EXPECT_EQ(label("guide-title"), "YOUR SIDE IS YOUR BUTTON");
      EXPECT_EQ(label("guide-line"), "Touch anywhere, or press Return, to punch.");
      EXPECT_EQ(label("guide-next-caption"), "FIGHT!");
    }
    if (std::string(ending) == "Escape") {  // skips, as the way back out of what covers the match
      key(ending);
      EXPECT_FALSE(shown("resume")) << "Esc skipped the guide, not paused under it";
    } else {
      click(ending);
    }
    EXPECT_FALSE(shown("guide-next"));
    EXPECT_TRUE(matchRuns());
    EXPECT_EQ(stored(keys::GuideSeen), 1);
    // The next run of the app: straight into the match.
    restart();
    playerStarts();
    EXPECT_FALSE(shown("guide-next"));
    EXPECT_TRUE(matchRuns());
  }
}

TEST_F(Guide, RunsThatPlayByThemselvesNeverSeeIt) {
  start("crazy", 1, 4);  // as --headless, --input, --bot or --frames leave it: not allowed
  EXPECT_FALSE(shown("guide-next"));
  EXPECT_TRUE(matchRuns());
  EXPECT_EQ(stored(keys::GuideSeen), 0) << "not seen, so a person's first match still shows it";
}

TEST_F(Guide, HowToPlayShowsTheCardsAgainWithoutHoldingOrRemembering) {
  start("crazy", 2, 4);
  click("pause");
  click("info");
  ASSERT_TRUE(shown("guide"));
  click("guide");
  ASSERT_TRUE(shown("guide-next"));
  EXPECT_EQ(label("guide-title"), "PRESS TO PUNCH");
  click("guide-next");
  click("guide-next");
  EXPECT_EQ(label("guide-line"), "Red: the left half. Blue: the right half.");
  click("guide-next");
  EXPECT_FALSE(shown("guide-next"));
  EXPECT_TRUE(hud().paused) << "still the pause the player chose";
  EXPECT_EQ(stored(keys::GuideSeen), 0);
}

}  // namespace
}  // namespace ka::test
