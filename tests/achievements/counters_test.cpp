// The book's counters and one-time triggers: thresholds, log lines and the flags that make an
// award run once per store.

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <map>

#include "kit/game_test.h"

namespace ka::test {
namespace {

using Entries = std::vector<std::pair<std::string, int>>;

// One counter under test: its store key, the text its log line starts with, and the call that
// counts once. The lambdas below capture nothing, which is what lets them convert to a plain
// function pointer.
struct Counter {
  const char* key;
  const char* logPrefix;
  void (*count)(ads&);
};
const Counter kGames{keys::GamePlays, "GamePlays = ", [](ads& b) { b.OneMoreGame(); }};
const Counter kWins{keys::GameWins, "GameWins = ", [](ads& b) { b.OneMoreWin(); }};
const Counter kDraws{keys::GameEqual, "GameEqual = ", [](ads& b) { b.OneMoreEqual(); }};
const Counter kPunches{keys::Punches, "Punches = ", [](ads& b) { b.OneMorePunch(); }};

class Counters : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    launch();
  }
  // Wraps exactly one call in awardedBy, so the ids and notifications that come back belong to
  // this count and not to earlier ones.
  Awarded count(const Counter& c) {
    return awardedBy([&] { c.count(book()); });
  }
};

struct RunCase {
  Counter counter;
  int calls;
  std::map<int, std::vector<int>> awards;  // by the counter's value after the call
};

// Counts up from an empty store, one call at a time. A value with no entry in awards must earn
// nothing: for games, 5 earns id 1 and 6 earns none. Each run goes past its last threshold, as
// games do with 101 calls for a threshold of 100, so a repeated award would show.
TEST_F(Counters, EachValueLogsItselfAndOnlyThresholdsAward) {
  const std::vector<RunCase> cases = {
      {kGames, 101, {{5, {1}}, {10, {6}}, {25, {11}}, {100, {16}}}},
      {kWins, 51, {{1, {2}}, {10, {7}}, {25, {12}}, {50, {17}}}},
      {kDraws, 3, {{1, {9}}}},
      {kPunches, 501, {{1, {0}}, {100, {5}}, {250, {10}}, {500, {15}}}},
  };
  for (const RunCase& c : cases) {
    SCOPED_TRACE(c.counter.key);
    restartWith({});
    for (int n = 1; n <= c.calls; ++n) {
      SCOPED_TRACE(n);
      // Cleared before each count because the check below compares the whole log with a single
      // line.
      clearLog();
      const Awarded a = count(c.counter);
      const auto it = c.awards.find(n);
      const std::vector<int> expected = it == c.awards.end() ? std::vector<int>{} : it->second;
      // A fatal check, so one wrong value ends the test instead of failing again for each of the
      // following hundreds.
      ASSERT_EQ(a.ids, expected);
      ASSERT_EQ(a.notifications, expected.size());
      ASSERT_EQ(log(), std::vector<std::string>{c.counter.logPrefix + std::to_string(n)});
      ASSERT_EQ(store().get(c.counter.key), n);
      if (n % 16 == 0) frame();  // let notifications come and go on the way
    }
  }
}

// A store to start from and what a single count on top of it must award and log.
struct FromCase {
  Counter counter;
  Entries store;
  std::vector<int> awards;
  std::string logLine;
};

// One count per prepared store. From 24 games the count reaches 25 and earns id 11 alone, though 5
// and 10 are passed too. A missed threshold can still be earned later: 150 becomes 151 and earns
// id 16. Most punch cases set FirstPunch so that id 0 stays out of the result.
TEST_F(Counters, OnlyTheHighestThresholdReachedIsTried) {
  // Stores written by hand with nothing earned yet, so a lower award would show if it were tried.
  const std::vector<FromCase> cases = {
      {kGames, {}, {}, "GamePlays = 1"},
      {kGames, {{keys::GamePlays, 0}}, {}, "GamePlays = 1"},  // a 0 reads as an absent key
      {kGames, {{keys::GamePlays, 4}}, {1}, "GamePlays = 5"},
      {kGames, {{keys::GamePlays, 7}}, {1}, "GamePlays = 8"},
      {kGames, {{keys::GamePlays, 9}}, {6}, "GamePlays = 10"},
      {kGames, {{keys::GamePlays, 24}}, {11}, "GamePlays = 25"},
      {kGames, {{keys::GamePlays, 99}}, {16}, "GamePlays = 100"},
      {kGames, {{keys::GamePlays, 150}}, {16}, "GamePlays = 151"},
      {kWins, {{keys::GameWins, 9}}, {7}, "GameWins = 10"},
      {kWins, {{keys::GameWins, 30}}, {12}, "GameWins = 31"},
      {kWins, {{keys::GameWins, 49}}, {17}, "GameWins = 50"},
      {kDraws, {{keys::GameEqual, 7}}, {9}, "GameEqual = 8"},
      {kPunches, {{keys::FirstPunch, 1}, {keys::Punches, 99}}, {5}, "Punches = 100"},
      {kPunches, {{keys::FirstPunch, 1}, {keys::Punches, 249}}, {10}, "Punches = 250"},
      {kPunches, {{keys::FirstPunch, 1}, {keys::Punches, 600}}, {15}, "Punches = 601"},
      // A hand-edited store at the top of the 32-bit range: the counter stays there.
      {kGames, {{keys::GamePlays, INT_MAX}}, {16}, "GamePlays = 2147483647"},
      {kPunches, {{keys::FirstPunch, 1}, {keys::Punches, INT_MAX}}, {15}, "Punches = 2147483647"},
      // The first counted punch of a store that already holds a hundred.
      {kPunches, {{keys::Punches, 99}}, {0, 5}, "Punches = 100"},
  };
  for (const FromCase& c : cases) {
    SCOPED_TRACE(c.logLine);
    restartWith(c.store);
    // Cleared after the restart, so that only the line from the count is compared.
    clearLog();
    const Awarded a = count(c.counter);
    EXPECT_EQ(a.ids, c.awards);
    EXPECT_EQ(a.notifications, c.awards.size());
    EXPECT_EQ(log(), std::vector<std::string>{c.logLine});
  }
}

// A trigger that awards at most once. The flag is expected in the store after the trigger even
// where first is empty.
struct OnceCase {
  const char* name;
  Entries store;
  std::function<void(ads&)> before;  // what happened earlier in the run
  std::function<void(ads&)> trigger;
  std::vector<int> first;            // ids the trigger earns the first time
  std::pair<std::string, int> flag;  // the one-time marker afterwards
};

TEST_F(Counters, OneTimeTriggers) {
  auto punch = [](ads& b) { b.OneMorePunch(); };
  auto goalless = [](ads& b) { b.ZeroZeroEqual(); };
  auto nothing = [](ads&) {};
  const std::vector<OnceCase> cases = {
      {"first punch", {}, nothing, punch, {0}, {keys::FirstPunch, 1}},
      {"first punch after id 0 came from a red kick",
       {},
       [](ads& b) { b.AchFirstPunch(); },
       punch,
       {},
       {keys::FirstPunch, 1}},
      {"first punch already seen, id 0 not earned", {{keys::FirstPunch, 1}}, nothing, punch, {}, {keys::FirstPunch, 1}},
      {"goalless draw", {}, nothing, goalless, {19}, {keys::ZeroZeroEqual, 1}},
      {"goalless draw already seen", {{keys::ZeroZeroEqual, 1}}, nothing, goalless, {}, {keys::ZeroZeroEqual, 1}},
      {"goalless draw with id 19 already earned", earned({19}), nothing, goalless, {}, {keys::ZeroZeroEqual, 1}},
  };
  for (const OnceCase& c : cases) {
    SCOPED_TRACE(c.name);
    restartWith(c.store);
    c.before(book());
    const Awarded first = awardedBy([&] { c.trigger(book()); });
    EXPECT_EQ(first.ids, c.first);
    EXPECT_EQ(first.notifications, c.first.size());
    EXPECT_EQ(store().get(c.flag.first), c.flag.second);
    const Awarded again = awardedBy([&] { c.trigger(book()); });
    EXPECT_TRUE(again.ids.empty());
    EXPECT_EQ(again.notifications, 0u);
    // And in the next run too.
    restart();
    EXPECT_EQ(awardedBy([&] { c.trigger(book()); }).notifications, 0u);
  }
}

// A store, the ids one check must earn from it, and the marker's value afterwards, where 0 is also
// what an absent key reads as.
struct SomeoneCase {
  const char* name;
  Entries store;
  std::vector<int> awards;
  int gotLookingAch;
};

TEST_F(Counters, AllSixCharactersPlayedAsBlue) {
  Entries six;
  for (int n = 1; n <= 6; ++n) six.emplace_back(keys::boxer(n), 1);
  // Takes a copy of the full set each time, so the extra entries of one case do not reach another.
  auto with = [&](Entries extra) {
    Entries e = six;
    e.insert(e.end(), extra.begin(), extra.end());
    return e;
  };
  Entries five = six;
  // Removes the fourth entry, boxer(4), which leaves the gap in the middle of the set.
  five.erase(five.begin() + 3);
  Entries oddThird = six;
  // Index 2 is boxer(3). The value 2 is non-zero but not 1, so a check for mere presence would
  // wrongly pass it.
  oddThird[2].second = 2;
  const std::vector<SomeoneCase> cases = {
      {"none yet", {}, {}, 0},
      {"all six", six, {14}, 1},
      {"five of six", five, {}, 0},
      {"a flag that is not 1 does not count", oddThird, {}, 0},
      {"already awarded", with({{keys::GotLookingAch, 1}}), {}, 1},
      {"id 14 earned but the marker missing", with(earned({14})), {}, 1},
  };
  for (const SomeoneCase& c : cases) {
    SCOPED_TRACE(c.name);
    restartWith(c.store);
    const Awarded a = awardedBy([&] { book().CheckForSomeone(); });
    EXPECT_EQ(a.ids, c.awards);
    EXPECT_EQ(a.notifications, c.awards.size());
    EXPECT_EQ(store().get(keys::GotLookingAch), c.gotLookingAch);
  }
}

// Leaves out the first or the last character until the end, so an award tied to one particular
// number, or to marking them in order, would fail one of the two rounds.
TEST_F(Counters, TheSixthCharacterEarnsIdFourteenWhicheverItIs) {
  for (int last : {1, 6}) {
    SCOPED_TRACE(last);
    restartWith({});
    // The match set-up marks the blue character, then asks the book.
    for (int n = 1; n <= 6; ++n) {
      if (n == last) continue;
      keys::setFlag(store(), keys::boxer(n));
      // Asking after each of the first five also shows that an early check does not use up the
      // award.
      EXPECT_TRUE(awardedBy([&] { book().CheckForSomeone(); }).ids.empty());
    }
    keys::setFlag(store(), keys::boxer(last));
    EXPECT_EQ(awardedBy([&] { book().CheckForSomeone(); }).ids, std::vector<int>{14});
    EXPECT_EQ(awardedBy([&] { book().CheckForSomeone(); }).notifications, 0u);
  }
}

}  // namespace
}  // namespace ka::test
