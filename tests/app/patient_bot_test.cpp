// The patient bot through the game binary: a player who reads the fight a reaction time late.
// Its options leave the computer-style bot as it was, its matches repeat for a seed, and what it
// does comes a reaction after what it answers.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "kit/files.h"
#include "kit/run_game.h"
#include "kit/trace.h"
#include "platform/ui/ui.h"

namespace ka::test {
namespace {

std::string traceOf(const TempDir& dir, const std::string& name, std::vector<std::string> args) {
  const std::string trace = (dir / (name + ".jsonl")).string();
  std::vector<std::string> all{"--headless", "--trace", trace, "--save-dir", (dir / ("save-" + name)).string()};
  all.insert(all.end(), args.begin(), args.end());
  const RunResult r = runGame(all);
  EXPECT_EQ(r.status, 0) << name << ": " << r.err;
  return readFile(trace);
}

TEST(PatientBot, RepeatsForASeedAndLeavesTheRhythmStyleAsItWas) {
  TempDir dir;
  for (const char* level : {"normal", "hard"}) {
    SCOPED_TRACE(level);
    const std::vector<std::string> match = {"--mode",       "kick", "--players", "2", "--bot",    "both",
                                            "--difficulty", level,  "--seed",    "4", "--frames", "700"};
    auto with = [&](std::vector<std::string> extra) {
      std::vector<std::string> a = match;
      a.insert(a.end(), extra.begin(), extra.end());
      return a;
    };
    const std::string plain = traceOf(dir, "plain", match);
    // The reaction time is the patient player's alone.
    EXPECT_EQ(traceOf(dir, "rhythm", with({"--bot-style", "rhythm", "--reaction-ms", "700"})), plain);
    const std::string patient = traceOf(dir, "patient", with({"--bot-style", "patient"}));
    EXPECT_EQ(traceOf(dir, "again", with({"--bot-style", "patient"})), patient);
    EXPECT_NE(patient, plain);
    EXPECT_NE(traceOf(dir, "slower", with({"--bot-style", "patient", "--reaction-ms", "350"})), patient);
  }
}

/// The frames at which a side's punch starts.
std::vector<int64_t> punchStarts(const std::vector<TraceLine>& trace, const char* side) {
  std::vector<int64_t> out;
  bool was = false;
  const std::string flag = std::string(side) + "Button.itIsKick";
  for (const TraceLine& l : trace) {
    const bool now = l.flag(flag);
    if (now && !was) out.push_back(l.frame());
    was = now;
  }
  return out;
}

// Red stands still but for one punch at frame 300, when blue has hopped in front of it. Blue's
// first press (a hop: the heads start out of reach) and its answer to the punch both come one
// reaction later than they do with none: what it does is what it saw that long ago.
TEST(PatientBot, ALongerReactionAnswersLater) {
  TempDir dir;
  writeFile(dir / "red.txt", "300 press red-punch\n315 release red-punch\n");
  std::optional<int64_t> firstWithout;
  for (const int ms : {0, 200, 500}) {
    SCOPED_TRACE(ms);
    const std::string name = "r" + std::to_string(ms);
    traceOf(dir, name,
            {"--mode", "crazy", "--players", "2", "--bot", "blue", "--bot-style", "patient", "--reaction-ms",
             std::to_string(ms), "--seed", "1", "--frames", "420", "--input", (dir / "red.txt").string()});
    const auto trace = readTrace(dir / (name + ".jsonl"));
    const int64_t late = ms * 60 / 1000;  // the reaction in frames
    const auto blue = punchStarts(trace, "Blue");
    ASSERT_EQ(punchStarts(trace, "Red"), std::vector<int64_t>{300});
    ASSERT_FALSE(blue.empty());
    if (!firstWithout) firstWithout = blue.front();
    EXPECT_EQ(blue.front(), *firstWithout + late);
    // Its answer: the first press after red's swing began, seen in the frame after it.
    std::optional<int64_t> answer;
    for (const int64_t f : blue)
      if (!answer && f >= 300) answer = f;
    ASSERT_TRUE(answer);
    EXPECT_GE(*answer, 301 + late);
    EXPECT_LE(*answer, 301 + late + 2);
  }
}

/// How many frames each of a side's presses is held, from the trace.
std::vector<int64_t> pressLengths(const std::vector<TraceLine>& trace, const char* side) {
  std::vector<int64_t> out;
  int64_t since = -1;  // the frame the press under way began in
  const std::string flag = std::string(side) + "Button.itIsKick";
  for (const TraceLine& l : trace) {
    const bool now = l.flag(flag);
    if (now && since < 0) since = l.frame();
    if (!now && since >= 0) {
      out.push_back(l.frame() - since);
      since = -1;
    }
  }
  return out;
}

// Seeing the fight half a second late, it would hold each punch that long to see it land; it taps
// instead, since a swing held out is an opening for the other fighter.
TEST(PatientBot, TapsItsPunchesRatherThanHoldingOnToSeeThemLand) {
  TempDir dir;
  traceOf(dir, "taps",
          {"--mode", "crazy", "--players", "2", "--bot", "both", "--bot-style", "patient", "--reaction-ms", "500",
           "--seed", "2", "--frames", "1200"});
  const auto trace = readTrace(dir / "taps.jsonl");
  for (const char* side : {"Red", "Blue"}) {
    SCOPED_TRACE(side);
    const auto lengths = pressLengths(trace, side);
    ASSERT_GE(lengths.size(), 3u);
    for (const int64_t frames : lengths) EXPECT_LE(frames, 13);  // 0.2 s, and the frame it is seen in
  }
}

}  // namespace
}  // namespace ka::test
