// Whole matches through the game binary, headless, checked on their traces and save files: two
// computer-rhythm players in each mode, a scripted pause and a scripted mash.

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "kit/files.h"
#include "kit/run_game.h"
#include "kit/trace.h"

namespace ka::test {
namespace {

// Plays matches through the real binary and judges them only by what each run leaves behind. Every
// test calls play with a fresh temporary directory, asserts the exit status, then reads the
// returned trace by frame index and, in some tests, the saved store. The bot tests fix seeds and
// compare the last frame with results worked out from the scores. The scripted tests rely on trace
// indices matching the script's frame numbers. Two helpers reduce a whole trace to one tiredness
// figure each.
const char* kResults[] = {"BLUE WINS!", "RED WINS!", "Nicya Yepta :)"};

struct GameRun {
  RunResult result;
  std::vector<TraceLine> trace;
  std::map<std::string, int> store;
};

// Uses fixed file names inside dir, so each run needs its own directory; a reused one would carry
// its store over and break checks such as GamePlays being 1. The exit status is not checked here,
// and the trace and store are read even after a failed run, so callers assert the status first.
GameRun play(const TempDir& dir, const std::vector<std::string>& args, const std::string& script = {}) {
  std::vector<std::string> all{"--headless", "--trace", (dir / "trace.jsonl").string(), "--save-dir",
                               (dir / "save").string()};
  // Without a script no --input option is passed at all.
  if (!script.empty()) {
    writeFile(dir / "input.txt", script);
    all.push_back("--input");
    all.push_back((dir / "input.txt").string());
  }
  all.insert(all.end(), args.begin(), args.end());
  GameRun r;
  r.result = runGame(all);
  r.trace = readTrace(dir / "trace.jsonl");
  r.store = readStore(dir / "save" / "store.txt");
  return r;
}

TEST(MatchRuns, TwoBotsPlayACrazyMatchToItsResult) {
  int scoredByBoth = 0;
  for (int seed : {1, 2, 3, 4}) {
    SCOPED_TRACE(seed);
    TempDir dir;
    const GameRun r = play(dir, {"--mode", "crazy", "--players", "2", "--bot", "both", "--seed", std::to_string(seed)});
    ASSERT_EQ(r.result.status, 0) << r.result.err;
    // back() on an empty vector is undefined, so this has to stop the test first.
    ASSERT_FALSE(r.trace.empty());
    const TraceLine& last = r.trace.back();
    const std::optional<std::string> winner = last.label("winner");
    ASSERT_TRUE(winner.has_value());
    EXPECT_NE(std::find(std::begin(kResults), std::end(kResults), *winner), std::end(kResults)) << *winner;
    EXPECT_EQ(r.store.at("GamePlays"), 1);
    // Checks that the key is absent, not merely zero.
    EXPECT_EQ(r.store.count("GameWins"), 0u) << "no wins in a two-player game";
    const int blue = int(last.number("BlueKickScore.score")), red = int(last.number("RedKickScore.score"));
    // Equal scores select the third caption: 4:2 expects blue, 2:4 red, 3:3 the draw text.
    const char* expected = blue > red ? "BLUE WINS!" : red > blue ? "RED WINS!" : "Nicya Yepta :)";
    EXPECT_EQ(*winner, expected);
    EXPECT_EQ(last.control("rematch"), (TracedControl{true, true}));
    EXPECT_EQ(last.control("pause"), (TracedControl{false, true}));
    // The result is reached when the 30 seconds of game time are up.
    size_t first = 0;
    while (first < r.trace.size() && !r.trace[first].label("rematch-caption")) ++first;
    // The search stops at size() when the caption never shows, so this guards the index below.
    ASSERT_LT(first, r.trace.size());
    EXPECT_NEAR(r.trace[first].gameTime(), 30, 0.1);
    // Adds 1 only when both scores are above zero; two such matches out of the four seeds are
    // enough.
    scoredByBoth += blue > 0 && red > 0;
    std::cout << "[ figures  ] crazy seed " << seed << ": blue " << blue << " red " << red << ", " << *winner
              << ", GamePlays " << r.store.at("GamePlays") << "\n";
  }
  EXPECT_GE(scoredByBoth, 2) << "both sides score in most matches";
}

TEST(MatchRuns, AgainstTheComputerTheScoreStandsAfterTheResult) {
  for (int seed : {1, 3}) {
    SCOPED_TRACE(seed);
    TempDir dir;
    // Ten seconds past the whistle, with the computer still throwing punches.
    const GameRun r = play(dir, {"--mode", "crazy", "--players", "1", "--bot", "blue", "--seed", std::to_string(seed),
                                 "--frames", "2400"});
    ASSERT_EQ(r.result.status, 0) << r.result.err;
    size_t first = 0;
    while (first < r.trace.size() && !r.trace[first].label("rematch-caption")) ++first;
    // The frame after the caption's first one is used as the baseline, so it must exist too.
    ASSERT_LT(first + 1, r.trace.size());
    const TraceLine& shown = r.trace[first + 1];
    const TraceLine& last = r.trace.back();
    EXPECT_EQ(last.value("BlueKickScore.score"), shown.value("BlueKickScore.score"));
    EXPECT_EQ(last.value("RedKickScore.score"), shown.value("RedKickScore.score"));
    EXPECT_EQ(last.label("fatality"), shown.label("fatality"));
    EXPECT_EQ(last.label("winner"), shown.label("winner"));
    // The two counts can agree because the save directory is new: the stored total holds no
    // punches from earlier matches.
    EXPECT_EQ(r.store.at("Punches"), int(last.number("ads.PunchesPerGame")));
    std::cout << "[ figures  ] 1P crazy seed " << seed << ": " << *last.value("BlueKickScore.score") << ":"
              << *last.value("RedKickScore.score") << ", " << last.label("winner").value_or("?") << " / "
              << last.label("fatality").value_or("-") << "\n";
  }
}

/// How often a fighter was exhausted in a run: frames at which it stops being able to punch with
/// a full bar.
int exhaustions(const std::vector<TraceLine>& trace) {
  int n = 0;
  bool wasResting[2] = {false, false};
  for (const TraceLine& f : trace)
    for (int side = 0; side < 2; ++side) {
      const bool resting =
          !f.flag(side ? "BlueButton.canPunch" : "RedButton.canPunch") &&
          f.number(side ? "TirednessBarRight.cur_tiredness" : "TirednessBarLeft.cur_tiredness") >= 99.9;
      n += resting && !wasResting[side];
      wasResting[side] = resting;
    }
  return n;
}

/// The highest either tiredness bar reached in a run.
double peakTiredness(const std::vector<TraceLine>& trace) {
  // Stays 0 for an empty trace.
  double peak = 0;
  for (const TraceLine& f : trace)
    peak = std::max({peak, f.number("TirednessBarLeft.cur_tiredness"), f.number("TirednessBarRight.cur_tiredness")});
  return peak;
}

TEST(MatchRuns, TwoBotsPlayARealMatchOverTwoOrThreeRounds) {
  struct Case {
    int fps, seed;
  } cases[] = {{60, 1}, {60, 2}, {60, 3}, {60, 4}, {20, 5}, {20, 6}, {20, 7}};
  double peakAt[2] = {0, 0};  // the mean peak tiredness at 60 and at 20 fps
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.fps) + " fps, seed " + std::to_string(c.seed));
    TempDir dir;
    const GameRun r = play(dir, {"--mode", "real", "--players", "2", "--bot", "both", "--seed", std::to_string(c.seed),
                                 "--fps", std::to_string(c.fps)});
    ASSERT_EQ(r.result.status, 0) << r.result.err;
    ASSERT_FALSE(r.trace.empty());
    const TraceLine& last = r.trace.back();
    const int blue = int(last.number("RealModeTextBlue.score")), red = int(last.number("RealModeTextRed.score"));
    // Accepts 2:0 and 2:1 either way round; 1:1 or 2:2 fails.
    EXPECT_TRUE((blue == 2 && red <= 1) || (red == 2 && blue <= 1)) << blue << ":" << red;
    EXPECT_EQ(r.store.at("GamePlays"), 1);
    EXPECT_EQ(last.number("RoundText.roundCounter"), 1);
    const std::string title = blue == 2 ? "TimeModeWhoIsWinBlue-title" : "TimeModeWhoIsWin-title";
    EXPECT_EQ(last.label(title), blue == 2 ? "BLUE WINS!" : "RED WINS!");
    // The label repeats over many frames, so a set keeps each announcement once; blank labels are
    // skipped.
    std::set<std::string> announced;
    for (const TraceLine& f : r.trace)
      if (auto l = f.label("round"); l && l->find_first_not_of(' ') != std::string::npos) announced.insert(*l);
    // Every round is taken to give one win, so 2:1 means three rounds and a ROUND 3 announcement.
    const int rounds = blue + red;
    std::set<std::string> expected{"ROUND 1", "ROUND 2"};
    if (rounds == 3) expected.insert("ROUND 3");
    EXPECT_EQ(announced, expected);
    const int tired = exhaustions(r.trace);
    // The comparison picks slot 1 for 20 fps and slot 0 for 60. The divisors 3 and 4 are the
    // numbers of cases at each rate and must change with the list above, or the means are wrong.
    peakAt[c.fps == 20] += peakTiredness(r.trace) / (c.fps == 20 ? 3 : 4);
    std::cout << "[ figures  ] real " << c.fps << " fps seed " << c.seed << ": round wins blue " << blue << " red "
              << red << " in " << rounds << " rounds, exhaustions " << tired << ", peak tiredness "
              << peakTiredness(r.trace) << ", " << r.trace.size() << " frames\n";
  }
  // The bars drain per frame: in the computer's rhythm (a punch every 0.6 to 1.5 s) a fighter
  // tires further where frames are few.
  EXPECT_GT(peakAt[1], peakAt[0]) << "mean peak tiredness at 20 fps " << peakAt[1] << ", at 60 fps " << peakAt[0];
}

TEST(MatchRuns, AScriptedPauseStopsTheMatchClockAndThePoints) {
  TempDir dir;
  const GameRun r = play(dir, {"--mode", "crazy", "--players", "2", "--bot", "both", "--seed", "3", "--frames", "1500"},
                         "# five seconds of pause\n900 click pause\n1200 click resume\n");
  ASSERT_EQ(r.result.status, 0) << r.result.err;
  ASSERT_EQ(r.trace.size(), 1500u);
  const TraceLine& before = r.trace[899];
  const std::string clock = before.label("clock").value_or("?");
  for (int i = 900; i < 1200; ++i) {
    const TraceLine& f = r.trace[size_t(i)];
    SCOPED_TRACE(i);
    EXPECT_TRUE(f.flag("HUDController.paused"));
    EXPECT_EQ(f.timeScale(), 0);
    EXPECT_EQ(f.gameTime(), r.trace[900].gameTime());
    EXPECT_EQ(f.value("BlueKickScore.score"), before.value("BlueKickScore.score"));
    EXPECT_EQ(f.value("RedKickScore.score"), before.value("RedKickScore.score"));
    EXPECT_EQ(f.label("clock").value_or(clock), clock) << "hidden or unchanged";
    EXPECT_TRUE(f.label("paused-title").has_value());
    if (::testing::Test::HasFailure()) break;
  }
  EXPECT_NEAR(r.trace[900].gameTime() - before.gameTime(), 1.0 / 60, 1e-9);
  EXPECT_GT(r.trace[1260].gameTime(), r.trace[1200].gameTime());
  EXPECT_FALSE(r.trace[1200].flag("HUDController.paused"));
  EXPECT_EQ(r.trace[1201].label("clock"), clock);
  EXPECT_NEAR(r.trace[1499].realTime(), 25, 0.1);
  std::cout << "[ figures  ] pause: clock " << clock << ", points " << *before.value("BlueKickScore.score") << ":"
            << *before.value("RedKickScore.score") << " from frame 900 to 1200, game time " << r.trace[1499].gameTime()
            << " s in 25 s\n";
}

TEST(MatchRuns, AScriptedMashExhaustsTheBlueFighterInRealMode) {
  TempDir dir;
  std::string script;
  for (int f = 10; f < 400; f += 4)
    script += std::to_string(f) + " press blue-punch\n" + std::to_string(f + 2) + " release blue-punch\n";
  const GameRun r = play(dir, {"--mode", "real", "--players", "1", "--seed", "2", "--frames", "700"}, script);
  ASSERT_EQ(r.result.status, 0) << r.result.err;
  size_t at = 0;
  while (at < r.trace.size() && r.trace[at].flag("BlueButton.canPunch")) ++at;
  ASSERT_LT(at, r.trace.size()) << "never exhausted";
  const TraceLine& f = r.trace[at];
  EXPECT_EQ(f.number("TirednessBarRight.cur_tiredness"), 100);
  EXPECT_EQ(f.control("blue-punch"), (TracedControl{true, false}));
  EXPECT_EQ(f.control("pause"), (TracedControl{true, false}));
  // Three real seconds later the fighter is back.
  size_t back = at;
  while (back < r.trace.size() && !r.trace[back].flag("BlueButton.canPunch")) ++back;
  ASSERT_LT(back, r.trace.size());
  const double rest = r.trace[back].realTime() - f.realTime();
  EXPECT_NEAR(rest, 3, 2.0 / 60);
  // Usable again; an exhausted fighter has no guard, so the round may have been lost meanwhile
  // and the control be hidden for the break.
  EXPECT_TRUE(r.trace[back].control("blue-punch").value_or(TracedControl{}).interactable);
  std::cout << "[ figures  ] mash: blue exhausted at frame " << r.trace[at].frame() << " (" << f.realTime()
            << " s), rests " << rest << " s\n";
}

}  // namespace
}  // namespace ka::test
