// The app itself, run headless on a save folder that already holds earned achievements: the book
// of the first scene loads them, and the trace shows its king counter.

#include <gtest/gtest.h>

#include "game_fixture.h"

namespace ka::test {
namespace {

struct RunCase {
  const char* name;
  std::string store;  // store.txt as a player's device might hold it; empty: no file
  std::string kingCounter;
  std::string storeAfter;  // the file after the run
};

std::string earnedLines(int from, int to) {
  std::map<std::string, int> sorted;
  for (int id = from; id < to; ++id) sorted[std::to_string(id)] = 1;
  std::string s;
  for (const auto& [k, v] : sorted) s += k + "\t1\n";
  return s;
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
    const RunResult r = runGame({"--headless", "--frames", "5", "--trace", (dir / "t.jsonl").string(), "--save-dir",
                                 (dir / "save").string()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const auto trace = lines(readFile(dir / "t.jsonl"));
    ASSERT_EQ(trace.size(), 5u);
    for (const auto& frame : trace) EXPECT_EQ(flatObject(frame, "state")["ads.kingCounter"], c.kingCounter);

    // Nothing else is written: the run only reads what it does not earn.
    std::map<std::string, std::string> after, expected;
    for (const auto& l : lines(readFile(dir / "save" / "store.txt"))) after[l.substr(0, l.find('\t'))] = l;
    for (const auto& l : lines(c.storeAfter)) expected[l.substr(0, l.find('\t'))] = l;
    EXPECT_EQ(after, expected);
  }
}

}  // namespace
}  // namespace ka::test
