// The app itself, run headless on a save folder that already holds earned achievements: the book
// of the first scene loads them, and the trace shows its king counter.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "kit/files.h"
#include "kit/run_game.h"
#include "kit/trace.h"

namespace ka::test {
namespace {

struct RunCase {
  const char* name;
  std::string store;  // store.txt as a player's device might hold it; empty: no file
  std::string kingCounter;
  std::string storeAfter;  // the file after the run
};

std::string earnedLines(int from, int to) {
  std::map<std::string, int> earned;
  for (int id = from; id < to; ++id) earned[std::to_string(id)] = 1;
  return storeText(earned);
}

TEST(AppRun, TraceShowsTheKingCounterOfTheSavedAchievements) {
  const std::string three = "2\t1\n3\t1\nGamePlays\t7\nPunches\t40\n5\t1\n";
  const std::vector<RunCase> cases = {
      {"no save yet", "", "20", ""},
      {"three earned", three, "17", three},
      {"all 21 earned", earnedLines(0, 21) + "AchKing\t1\n", "-1", earnedLines(0, 21) + "AchKing\t1\n"},
      // Twenty earned and the king never started: the first frame's check starts it and says so
      // in the store; its award comes three seconds later, after this short run.
      {"twenty earned", earnedLines(0, 20), "0", "AchKing\t1\n" + earnedLines(0, 20)},
  };
  for (const RunCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    std::filesystem::create_directories(dir / "save");
    if (!c.store.empty()) writeFile(dir / "save" / "store.txt", c.store);
    const RunResult r = runGame(
        {"--headless", "--frames", "5", "--trace", (dir / "t.jsonl").string(), "--save-dir", (dir / "save").string()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const auto trace = readTrace(dir / "t.jsonl");
    ASSERT_EQ(trace.size(), 5u);
    for (const auto& frame : trace) EXPECT_EQ(frame.value("ads.kingCounter"), c.kingCounter);

    // Nothing else is written: the run only reads what it does not earn.
    EXPECT_EQ(readStore(dir / "save" / "store.txt"), parseStore(c.storeAfter));
  }
}

}  // namespace
}  // namespace ka::test
