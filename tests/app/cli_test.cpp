// The command line as tools and players meet it: errors, headless runs, scripted input, replays
// and the saved store across processes.

#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include "kit/files.h"
#include "kit/gif.h"
#include "kit/run_game.h"
#include "kit/trace.h"

namespace ka::test {
namespace {

// Arguments to add to a valid command line, and a piece of text the single error line must
// contain.
struct BadCase {
  std::vector<std::string> args;
  std::string mentions;
};

TEST(CommandLine, BadOptionsGiveOneLineAndStatusTwoAndWriteNothing) {
  TempDir dir;
  writeFile(dir / "bad-input.txt", "0 click motor\n5 poke motor\n");
  writeFile(dir / "bad-frame.txt", "x click motor\n");
  writeFile(dir / "long-line.txt", "0 click " + std::string(5000, 'm') + "\n");
  writeFile(dir / "huge.txt", std::string(17u << 20, '#'));
  writeFile(dir / "terminal-codes.txt", "0 cl\x1b[2Jick\x07 motor\n");
  std::filesystem::create_directory(dir / "a-folder");
  std::filesystem::create_directory(dir / "folder.png");
  writeFile(dir / "good-input.txt", "0 click play\n");
  writeFile(dir / "unknown-control.txt", "0 click play\n# a comment\n30 press blue-punhc\n");
  const std::string trace = (dir / "t.jsonl").string();
  const std::vector<BadCase> cases = {
      {{"--frobnicate"}, "--frobnicate"},
      {{"stray"}, "stray"},
      {{"--fps", "0"}, "--fps"},
      {{"--fps", "sixty"}, "--fps"},
      {{"--frames", "-3"}, "--frames"},
      {{"--size", "1280"}, "--size"},
      {{"--size", "8x8"}, "--size"},
      {{"--size", "8193x720"}, "--size"},
      {{"--size", "16384x16384"}, "--size"},
      {{"--pixel-ratio", "0"}, "--pixel-ratio"},
      {{"--pixel-ratio", "9"}, "--pixel-ratio"},
      {{"--pixel-ratio", "two"}, "--pixel-ratio"},
      {{"--pixel-ratio", "2.5x"}, "--pixel-ratio"},
      {{"--pixel-ratio", " 2"}, "--pixel-ratio"},
      {{"--pixel-ratio", "nan"}, "--pixel-ratio"},
      {{"--seed", "-1"}, "--seed"},
      {{"--mode", "boxing"}, "--mode"},
      {{"--players", "3"}, "--players"},
      {{"--red", "7"}, "--red"},
      {{"--blue", "0"}, "--blue"},
      {{"--bot", "nobody"}, "--bot"},
      {{"--bot-style", "lazy"}, "--bot-style"},
      {{"--bot-style", "PATIENT"}, "--bot-style"},
      {{"--reaction-ms", "-1"}, "--reaction-ms"},
      {{"--reaction-ms", "1001"}, "--reaction-ms"},
      {{"--reaction-ms", "0.5"}, "--reaction-ms"},
      {{"--reaction-ms"}, "needs a value"},
      {{"--difficulty", "medium"}, "--difficulty"},
      {{"--difficulty", "HARD"}, "--difficulty"},
      {{"--headless=yes"}, "--headless"},
      {{"--fps"}, "needs a value"},
      {{"--scene", "Nowhere"}, "Nowhere"},
      {{"--input", (dir / "missing.txt").string()}, "missing.txt"},
      {{"--input", (dir / "bad-input.txt").string()}, "bad-input.txt:2:"},
      {{"--input", (dir / "bad-frame.txt").string()}, "bad-frame.txt:1:"},
      {{"--input", (dir / "long-line.txt").string()}, "longer than"},
      {{"--input", (dir / "huge.txt").string()}, "larger than 16 MiB"},
      {{"--input", "/dev/zero"}, "larger than 16 MiB"},
      {{"--input", (dir / "a-folder").string()}, "is a folder"},
      {{"--input", (dir / "terminal-codes.txt").string()}, "\"cl\\x1b[2Jick\\x07\""},
      {{"--trace", (dir / "no/such/folder/t.jsonl").string()}, "does not exist"},
      {{"--screenshot", (dir / "shot.jpg").string()}, ".png"},
      {{"--fps", "\x1b[2J"}, "\"\\x1b[2J\""},
      {{"--\x1b[31mred"}, "\"--\\x1b[31mred\""},
      {{"--input", (dir / "unknown-control.txt").string()},
       "unknown-control.txt:3: no scene has a control named \"blue-punhc\""},
      // Every output is looked at before the run: a folder, one file named twice, the input written over.
      {{"--screenshot", (dir / "folder.png").string()}, "is a folder"},
      {{"--trace", trace, "--record", (dir / "." / "t.jsonl").string()}, "--trace and --record name the same file"},
      {{"--audio-out", (dir / "t.wav").string(), "--trace", (dir / "t.wav").string()}, "the same file"},
      {{"--input", (dir / "good-input.txt").string(), "--record", (dir / "good-input.txt").string()}, "--input file"},
  };
  for (const BadCase& c : cases) {
    std::vector<std::string> args = {"--headless", "--frames", "5", "--save-dir", (dir / "save").string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const RunResult r = runGame(args);
    SCOPED_TRACE(c.args.front() + (c.args.size() > 1 ? " " + c.args[1] : ""));
    EXPECT_EQ(r.status, 2);
    const auto errLines = lines(r.err);
    ASSERT_EQ(errLines.size(), 1u) << r.err;
    EXPECT_EQ(errLines[0].rfind("knockabout: ", 0), 0u) << r.err;
    EXPECT_NE(errLines[0].find(c.mentions), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "save")) << "a refused run wrote the store";
    EXPECT_FALSE(std::filesystem::exists(trace)) << "a refused run wrote its trace";
    EXPECT_EQ(readFile(dir / "good-input.txt"), "0 click play\n");
    EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << "a terminal code reached the terminal";
    EXPECT_LT(r.err.size(), 400u);
  }
}

TEST(CommandLine, AFileThatCannotBeWrittenIsSaidAndEndsTheRunWithStatusThree) {
  TempDir dir;
  struct Case {
    std::vector<std::string> args;
    const char* mentions;
  };
  const Case cases[] = {
      {{"--trace", "/dev/full"}, "trace file \"/dev/full\""},
      {{"--record", "/dev/full"}, "recording file \"/dev/full\""},
      {{"--screenshot", "/proc/knockabout.png"}, "screenshot"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0]);
    std::vector<std::string> args = {
        "--headless", "--frames", "120", "--players", "2", "--bot", "both", "--save-dir", (dir / "save").string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const RunResult r = runGame(args);
    EXPECT_EQ(r.status, 3) << r.err;
    const auto errLines = lines(r.err);
    ASSERT_EQ(errLines.size(), 1u) << r.err;
    EXPECT_NE(errLines[0].find(c.mentions), std::string::npos) << r.err;
  }
}

/// The last number the run said after `prefix` ("Punches = "), or 0 when it said none.
int lastSaid(const std::string& out, const std::string& prefix) {
  const size_t at = out.rfind(prefix);
  return at == std::string::npos ? 0 : std::stoi(out.substr(at + prefix.size()));
}
/// How much a run added to the counter it says after `prefix`, one at a time: the last value it
/// said less the one before its first (a copy started after another's save counts on from there).
int addedBy(const std::string& out, const std::string& prefix) {
  const size_t first = out.find(prefix);
  if (first == std::string::npos) return 0;
  return lastSaid(out, prefix) - std::stoi(out.substr(first + prefix.size())) + 1;
}

TEST(CommandLine, TwoCopiesOnOneSaveFolderBothKeepTheirProgress) {
  // Two one-player matches at once on a folder that does not exist yet, as two windows of the
  // game would be: both matches count, and every punch of both.
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    TempDir dir;
    const std::string save = (dir / "data" / "knockabout").string();
    auto args = [&](int seed) {
      return std::vector<std::string>{
          "--headless", "--players",          "1",          "--bot", "blue", "--mode", "crazy",
          "--seed",     std::to_string(seed), "--save-dir", save};
    };
    Spawned a = spawnGame(args(1 + round)), b = spawnGame(args(7 + round));
    const RunResult ra = waitGame(a), rb = waitGame(b);
    EXPECT_EQ(ra.status, 0) << ra.err;
    EXPECT_EQ(rb.status, 0) << rb.err;
    EXPECT_EQ(ra.err + rb.err, "");
    const auto store = readStore(dir / "data" / "knockabout" / "store.txt");
    EXPECT_EQ(store.at("GamePlays"), 2);
    const int punches = addedBy(ra.out, "Punches = ") + addedBy(rb.out, "Punches = ");
    EXPECT_GT(punches, 0);
    EXPECT_EQ(store.count("Punches") ? store.at("Punches") : 0, punches);
  }
}

TEST(CommandLine, TerminatingSignalsSaveThenEndTheRunByTheSignal) {
  for (const int signo : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(strsignal(signo));
    TempDir dir;
    // A long session: rematch clicked every half second, so the run is still playing when asked to end.
    std::string input;
    for (int f = 60; f < 200000; f += 30) input += std::to_string(f) + " click rematch\n";
    writeFile(dir / "in.txt", input);
    Spawned run = spawnGame({"--headless", "--mode", "crazy", "--players", "1", "--bot", "blue", "--seed", "5",
                             "--frames", "200000", "--input", (dir / "in.txt").string(), "--trace",
                             (dir / "t.jsonl").string(), "--save-dir", (dir / "save").string()});
    for (int i = 0; i < 3000 && readFile(*run.io / "out").find("GamePlays = ") == std::string::npos; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ::kill(run.pid, signo);
    const RunResult r = waitGame(run);
    EXPECT_EQ(r.status, 128 + signo) << r.err;
    EXPECT_EQ(r.err, "");
    const auto store = readStore(dir / "save" / "store.txt");
    EXPECT_GE(lastSaid(r.out, "GamePlays = "), 1);
    EXPECT_EQ(store.at("GamePlays"), lastSaid(r.out, "GamePlays = "));
    EXPECT_EQ(store.at("Punches"), lastSaid(r.out, "Punches = "));
    // The trace was finished: its last line is whole.
    const std::string trace = readFile(dir / "t.jsonl");
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.back(), '\n');
  }
}

TEST(CommandLine, HelpAndVersion) {
  const RunResult help = runGame({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--screenshot FILE.png"), std::string::npos);
  const RunResult version = runGame({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("knockabout ", 0), 0u);
}

// bench/perf.py reads the --stats line by its names; its gate judges a frame by the median of the
// frames' own figures, so each must be there, and the percentiles in their order.
TEST(CommandLine, TheStatsLineNamesEveryFigureItGives) {
  TempDir dir;
  const RunResult r = runGame({"--headless", "--mode", "kick", "--players", "2", "--bot", "both", "--frames", "90",
                               "--save-dir", (dir / "save").string(), "--stats"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto at = r.out.find("stats: ");
  ASSERT_NE(at, std::string::npos) << r.out;
  std::map<std::string, double> figures;
  std::istringstream line(r.out.substr(at + 7, r.out.find('\n', at) - at - 7));
  for (std::string pair; line >> pair;)
    if (const auto eq = pair.find('='); eq != std::string::npos)
      figures[pair.substr(0, eq)] = std::stod(pair.substr(eq + 1));
  for (const char* name : {"frames", "cpuMs", "mainCpuMs", "peakRssKiB", "triangles", "drawCalls", "firstPresentedMs",
                           "frameMainCpuMedianMs", "frameMainCpuP10Ms", "frameMainCpuP90Ms"})
    EXPECT_EQ(figures.count(name), 1u) << name << " in " << r.out;
  EXPECT_EQ(figures["frames"], 90);
  EXPECT_GT(figures["frameMainCpuMedianMs"], 0);
  EXPECT_LE(figures["frameMainCpuP10Ms"], figures["frameMainCpuMedianMs"]);
  EXPECT_LE(figures["frameMainCpuMedianMs"], figures["frameMainCpuP90Ms"]);
}

// The options are fine but there is no screen to open a window on, so the status is 1, and the
// message must name the option that gets round it.
TEST(CommandLine, NoDisplaySuggestsHeadless) {
  TempDir dir;
  // The second list names the display variables the child has to run without; otherwise the result
  // would depend on the desktop the tests run on.
  const RunResult r = runGame({"--frames", "2", "--save-dir", (dir / "save").string()},
                              {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
}

TEST(HeadlessRun, WritesOneTraceLineAFrameAndAScreenshot) {
  TempDir dir;
  const RunResult r = runGame({"--headless", "--scene", "Testbed", "--frames", "120", "--trace",
                               (dir / "t.jsonl").string(), "--screenshot", (dir / "t.png").string(), "--save-dir",
                               (dir / "save").string(), "--pixel-ratio", "2.5"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto trace = readTrace(dir / "t.jsonl");
  ASSERT_EQ(trace.size(), 120u);
  // Each line opens with its frame number.
  for (const TraceLine* line : {&trace.front(), &trace.back()})
    EXPECT_EQ(line->json().members().front().first, "frame");
  EXPECT_EQ(trace.front().frame(), 0);
  EXPECT_EQ(trace.back().frame(), 119);
  const TraceLine& last = trace.back();
  for (const char* field : {"gameTime", "realTime", "timeScale", "scene", "screen", "state", "fighters", "labels",
                            "labelLayout", "controls", "log"})
    EXPECT_NE(last.json().find(field), nullptr) << field;
  EXPECT_EQ(last.json()["screen"]["pixelRatio"].number(), 2.5);
  EXPECT_EQ(last.json()["screen"]["size"][0].number(), 1280);
  // Where the player sees each control and label, in pixels.
  const Json& motor = last.json()["controls"]["motor"]["rect"];
  ASSERT_EQ(motor.size(), 4u);
  EXPECT_GT(motor[2].number(), 0);
  EXPECT_GT(last.json()["labelLayout"]["title"]["textHeight"].number(), 0);
  EXPECT_EQ(last.timeScale(), 1);
  EXPECT_EQ(last.scene(), "Testbed");
  for (const char* group : {"state", "fighters", "labels", "controls"})
    EXPECT_TRUE(last.json()[group].isObject()) << group;
  EXPECT_TRUE(last.json()["log"].isArray());
  EXPECT_EQ(last.control("motor"), (TracedControl{true, true}));

  // A PNG of 1280 x 720: signature, then the IHDR chunk's width and height, big-endian.
  const std::string png = readFile(dir / "t.png");
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  auto be32 = [&](size_t at) {
    return (uint32_t(uint8_t(png[at])) << 24) | (uint32_t(uint8_t(png[at + 1])) << 16) |
           (uint32_t(uint8_t(png[at + 2])) << 8) | uint32_t(uint8_t(png[at + 3]));
  };
  EXPECT_EQ(be32(16), 1280u);
  EXPECT_EQ(be32(20), 720u);
}

// The window, sound and pictures come from a module beside the binary. A plain headless run
// never loads it, so the binary alone plays a whole match; whatever does need it, without it,
// says so in one line and exits 1, as with no display.
TEST(HeadlessRun, NeedsTheMediaModuleOnlyForAWindowOrAPicture) {
  TempDir dir;
  const std::string alone = (dir / "knockabout").string();
  std::filesystem::copy_file(KA_BINARY, alone);
  const std::string save = (dir / "save").string();
  const RunResult match = runGame({"--headless", "--mode", "kick", "--players", "2", "--bot", "both", "--frames", "600",
                                   "--save-dir", save, "--trace", (dir / "t.jsonl").string()},
                                  {}, alone);
  EXPECT_EQ(match.status, 0) << match.err;
  EXPECT_EQ(readTrace(dir / "t.jsonl").size(), 600u);

  const std::vector<std::vector<std::string>> needing = {
      {"--headless", "--frames", "3", "--save-dir", save, "--screenshot", (dir / "shot.png").string()},
      {"--frames", "3", "--save-dir", save},
  };
  for (const auto& args : needing) {
    SCOPED_TRACE(args.front());
    const RunResult r = runGame(args, {}, alone);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("cannot load the window and sound module"), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "shot.png"));
}

// Where fontconfig finds nothing (a phone has none at all), the game draws with the font it ships
// beside its binary; with neither, it names the package that brings one.
TEST(HeadlessRun, DrawsWithItsOwnFontWhereFontconfigHasNone) {
  TempDir dir;
  namespace fs = std::filesystem;
  const fs::path game = fs::path(KA_BINARY).parent_path();
  fs::copy_file(KA_BINARY, dir / "knockabout");
  fs::copy_file(game / "knockabout-media.so", dir / "knockabout-media.so");
  writeFile(dir / "fonts.conf", "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n");
  const std::vector<std::string> noFonts = {"FONTCONFIG_FILE=" + (dir / "fonts.conf").string()};
  auto picture = [&](const char* name) {
    return runGame(
        {"--headless", "--frames", "3", "--save-dir", (dir / "save").string(), "--screenshot", (dir / name).string()},
        {}, (dir / "knockabout").string(), noFonts);
  };
  const RunResult without = picture("without.png");
  EXPECT_EQ(without.status, 1) << without.err;
  EXPECT_NE(without.err.find("fonts-dejavu-core"), std::string::npos) << without.err;
  EXPECT_FALSE(fs::exists(dir / "without.png"));

  fs::create_directory(dir / "fonts");
  fs::copy_file(game / "fonts" / "DejaVuSans-Bold.ttf", dir / "fonts" / "DejaVuSans-Bold.ttf");
  const RunResult with = picture("with.png");
  EXPECT_EQ(with.status, 0) << with.err;
  EXPECT_TRUE(fs::exists(dir / "with.png"));
}

// The computer's level through the menu, as a player sets it and as the store keeps it: a stored
// level that is none of the three plays as Normal and leaves the other keys alone; a level chosen
// on the mode select page is the match's and is kept.
TEST(SavedStore, TheComputersLevelIsKeptAndAStrangeOneReadsAsNormal) {
  // The three matches share one save folder and their order matters: the first reads the strange
  // level, the second stores a choice, and the third must find it.
  TempDir dir;
  const auto save = dir / "save";
  std::filesystem::create_directories(save);
  writeFile(save / "store.txt", "ComputerLevel\t7\nGamePlays\t3\n");
  // Clicks through the menus to a match and returns the level shown on its last frame. An empty
  // pick leaves the level as the store gave it.
  auto levelInMatch = [&](const std::string& pick) {
    std::string script = "10 click play\n40 click one-player\n";
    // Frame 70 lies between opening the one-player page at 40 and choosing the mode at 80, so the
    // level is picked while that page is up.
    if (!pick.empty()) script += "70 click " + pick + "\n";
    script += "80 click crazy\n110 click fight\n";
    writeFile(dir / "in.txt", script);
    const RunResult r = runGame({"--headless", "--frames", "200", "--seed", "2", "--save-dir", save.string(), "--input",
                                 (dir / "in.txt").string(), "--trace", (dir / "t.jsonl").string()});
    EXPECT_EQ(r.status, 0) << r.err;
    const auto trace = readTrace(dir / "t.jsonl");
    // A missing label gives "(none)", so the comparison fails with readable text.
    return trace.back().label("computer-level").value_or("(none)");
  };
  EXPECT_EQ(levelInMatch(""), "CPU NORMAL");
  EXPECT_NE(readFile(save / "store.txt").find("GamePlays\t3"), std::string::npos);
  EXPECT_EQ(levelInMatch("hard"), "CPU HARD");
  // Hard is kept as the number 2, and it has replaced the 7 written at the start.
  EXPECT_NE(readFile(save / "store.txt").find("ComputerLevel\t2"), std::string::npos);
  EXPECT_EQ(levelInMatch(""), "CPU HARD") << "the choice is offered again next time";
}

// The bot plays at the game's level, so the computer can be set against itself: at each level
// both bots fight a whole kick match, and each side throws punches of its own.
TEST(HeadlessRun, BotsPlayAtTheComputersLevel) {
  for (const char* level : {"easy", "normal", "hard"}) {
    SCOPED_TRACE(level);
    TempDir dir;
    const RunResult r =
        runGame({"--headless", "--mode", "kick", "--players", "2", "--bot", "both", "--difficulty", level, "--seed",
                 "5", "--frames", "900", "--save-dir", (dir / "save").string(), "--trace", (dir / "t.jsonl").string()});
    ASSERT_EQ(r.status, 0) << r.err;
    int redPunches = 0, bluePunches = 0;
    bool red = false, blue = false;
    for (const TraceLine& line : readTrace(dir / "t.jsonl")) {
      const bool r2 = line.flag("RedButton.itIsKick"), b2 = line.flag("BlueButton.itIsKick");
      redPunches += r2 && !red;
      bluePunches += b2 && !blue;
      red = r2;
      blue = b2;
    }
    EXPECT_GT(redPunches, 5);
    EXPECT_GT(bluePunches, 5);
  }
}

TEST(HeadlessRun, AtALowFrameRateTheFightersStayInTheRing) {
  // At one or two frames a second the once-a-frame righting acted on one physics step in twelve,
  // and fighters flew 76 units out, past the walls at 42; knocked about and hopping, at 60 they
  // keep within about 25 of the middle, and at one frame a second within about 32.
  TempDir dir;
  for (const int fps : {1, 2, 10}) {
    SCOPED_TRACE(fps);
    const auto trace = dir / ("t" + std::to_string(fps) + ".jsonl");
    const RunResult r = runGame({"--headless", "--mode", "crazy", "--players", "2", "--bot", "both", "--seed", "1",
                                 "--fps", std::to_string(fps), "--frames", std::to_string(fps * 40), "--trace",
                                 trace.string(), "--save-dir", (dir / "save").string()});
    ASSERT_EQ(r.status, 0) << r.err;
    float farthest = 0;
    const auto lines = readTrace(trace);
    ASSERT_EQ(lines.size(), size_t(fps * 40)) << "one trace line a frame, parts or not";
    for (const TraceLine& l : lines)
      for (const Side side : {Side::Red, Side::Blue})
        if (const auto f = l.fighter(side)) farthest = std::max({farthest, std::abs(f->body.x), std::abs(f->body.y)});
    EXPECT_LT(farthest, 36.0f) << "well inside the walls";
  }
}

TEST(HeadlessRun, ScriptedClickDrivesAButton) {
  TempDir dir;
  writeFile(dir / "in.txt", "# switch the arm's motor off at frame 10\n\n10 click motor\n");
  const RunResult r =
      runGame({"--headless", "--scene", "Testbed", "--frames", "20", "--input", (dir / "in.txt").string(), "--trace",
               (dir / "t.jsonl").string(), "--save-dir", (dir / "save").string()});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto trace = readTrace(dir / "t.jsonl");
  ASSERT_EQ(trace.size(), 20u);
  const std::string before = trace[9].label("motor-state").value_or("none"),
                    after = trace[10].label("motor-state").value_or("none");
  EXPECT_TRUE(before.starts_with("motor on")) << before;
  EXPECT_TRUE(after.starts_with("motor off")) << after;
}

TEST(HeadlessRun, RecordThenReplayGivesTheSameTrace) {
  TempDir dir;
  writeFile(dir / "in.txt",
            "5 click slow\n12 press drop\n14 release drop\n30 click motor\n40 click pause\n55 click pause\n");
  const std::vector<std::string> common = {"--headless", "--scene", "Testbed", "--frames", "90", "--seed", "7"};
  auto withArgs = [&](std::vector<std::string> extra) {
    std::vector<std::string> a = common;
    a.insert(a.end(), extra.begin(), extra.end());
    return a;
  };
  const RunResult first =
      runGame(withArgs({"--input", (dir / "in.txt").string(), "--record", (dir / "rec.txt").string(), "--trace",
                        (dir / "a.jsonl").string(), "--save-dir", (dir / "s1").string()}));
  ASSERT_EQ(first.status, 0) << first.err;
  const RunResult replay = runGame(withArgs({"--input", (dir / "rec.txt").string(), "--trace",
                                             (dir / "b.jsonl").string(), "--save-dir", (dir / "s2").string()}));
  ASSERT_EQ(replay.status, 0) << replay.err;
  const std::string rec = readFile(dir / "rec.txt");
  EXPECT_NE(rec.find("5 press slow\n5 release slow\n"), std::string::npos) << rec;
  EXPECT_NE(rec.find("12 press drop\n14 release drop\n"), std::string::npos) << rec;
  EXPECT_EQ(readFile(dir / "a.jsonl"), readFile(dir / "b.jsonl"));
}

// A player's replay from the winner screen, scripted: the trace says it runs and shows the match
// standing still across it; SAVE writes a moving picture where the desktop keeps pictures, or, with
// nowhere to write, says so in one line and the run goes on as before.
TEST(HeadlessRun, AScriptedReplayStandsTheMatchStillAndSaveKeepsItAsAGif) {
  TempDir dir;
  const std::vector<std::string> match = {"--headless", "--mode", "crazy",  "--players", "2",
                                          "--bot",      "both",   "--seed", "4"};
  auto with = [&](std::vector<std::string> extra) {
    std::vector<std::string> a = match;
    a.insert(a.end(), extra.begin(), extra.end());
    return a;
  };
  // Where the winner screen first offers REPLAY.
  ASSERT_EQ(runGame(with({"--trace", (dir / "first.jsonl").string(), "--save-dir", (dir / "s1").string()})).status, 0);
  int64_t offered = -1;
  for (const TraceLine& l : readTrace(dir / "first.jsonl"))
    if (offered < 0 && l.control("replay").value_or(TracedControl{}).shown) offered = l.frame();
  ASSERT_GT(offered, 0);
  writeFile(dir / "in.txt",
            std::to_string(offered + 10) + " click replay\n" + std::to_string(offered + 40) + " click replay-save\n");
  const std::string frames = std::to_string(offered + 600);
  std::filesystem::create_directories(dir / "home");
  std::filesystem::create_directories(dir / "config");
  const RunResult r =
      runGame(with({"--input", (dir / "in.txt").string(), "--frames", frames, "--trace", (dir / "t.jsonl").string(),
                    "--save-dir", (dir / "s2").string()}),
              {}, KA_BINARY, {"HOME=" + (dir / "home").string(), "XDG_CONFIG_HOME=" + (dir / "config").string()});
  ASSERT_EQ(r.status, 0) << r.err;

  const auto trace = readTrace(dir / "t.jsonl");
  ASSERT_EQ(trace.size(), size_t(offered + 600));
  // The click's frame is the replay's first: it stands in from that frame's input on.
  EXPECT_FALSE(trace[size_t(offered + 9)].json().find("replay"));
  const TraceLine& before = trace[size_t(offered + 10)];
  EXPECT_TRUE(before.json().find("replay"));
  size_t replayed = 0;
  for (size_t f = size_t(offered + 11); f < trace.size() && trace[f].json().find("replay"); ++f, ++replayed) {
    EXPECT_EQ(trace[f].gameTime(), before.gameTime()) << f;
    EXPECT_EQ(trace[f].state(), before.state()) << f;
    EXPECT_EQ(trace[f].label("red-points"), before.label("red-points")) << f;
    EXPECT_EQ(trace[f].label("blue-points"), before.label("blue-points")) << f;
  }
  EXPECT_GT(replayed, 360u) << "six seconds and more, slowed around the deciding hit";
  EXPECT_LT(size_t(offered + 11) + replayed, trace.size()) << "and the winner screen after it";

  std::vector<std::filesystem::path> kept;
  for (const auto& f : std::filesystem::directory_iterator(dir / "home" / "Pictures")) kept.push_back(f.path());
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_NE(r.out.find("Replay saved to " + kept[0].string() + "\n"), std::string::npos) << r.out;
  const GifClip clip = readGif(kept[0]);
  ASSERT_TRUE(clip.error.empty()) << clip.error;
  EXPECT_GE(clip.frames(), 100u);
  EXPECT_LE(clip.width, 640);

  // Nowhere to write: the home is a file. One line, the same match, the same status.
  writeFile(dir / "not-a-home", "");
  const RunResult blocked = runGame(with({"--input", (dir / "in.txt").string(), "--frames", frames, "--trace",
                                          (dir / "t2.jsonl").string(), "--save-dir", (dir / "s3").string()}),
                                    {"XDG_CONFIG_HOME"}, KA_BINARY, {"HOME=" + (dir / "not-a-home").string()});
  EXPECT_EQ(blocked.status, 0);
  const auto said = lines(blocked.err);
  ASSERT_EQ(said.size(), 1u) << blocked.err;
  EXPECT_TRUE(said[0].starts_with("knockabout: cannot save the replay: cannot make the folder")) << said[0];
  const auto trace2 = readTrace(dir / "t2.jsonl");
  ASSERT_EQ(trace2.size(), trace.size());
  EXPECT_EQ(trace2.back().state(), trace.back().state());
  EXPECT_EQ(trace2.back().gameTime(), trace.back().gameTime());

  // A terminal code in the pictures folder's name reaches the terminal escaped, never as itself.
  const auto oddHome = dir / "home\x1b[2J";
  std::filesystem::create_directories(oddHome);
  const RunResult odd =
      runGame(with({"--input", (dir / "in.txt").string(), "--frames", frames, "--save-dir", (dir / "s4").string()}),
              {"XDG_CONFIG_HOME"}, KA_BINARY, {"HOME=" + oddHome.string()});
  EXPECT_EQ(odd.status, 0) << odd.err;
  EXPECT_EQ(odd.out.find('\x1b'), std::string::npos) << "a terminal code reached the terminal";
  EXPECT_NE(odd.out.find("Replay saved to \"" + (dir / "home").string() + "\\x1b[2J/Pictures/knockabout-replay-"),
            std::string::npos)
      << odd.out;
}

TEST(HeadlessRun, UnfinishedReplaysOfAKilledRunAreRemovedAtTheNextStart) {
  TempDir dir;
  const auto pictures = dir / "home" / "Pictures";
  std::filesystem::create_directories(pictures);
  const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
  for (const char* name :
       {"knockabout-replay-2026-12-24-231530.gif.part", "knockabout-replay-2026-12-24-231530-2.gif.part",
        "knockabout-replay-2026-12-24-231530.gif", "holiday.gif.part", "knockabout-replay-notes.txt"}) {
    writeFile(pictures / name, "x");
    std::filesystem::last_write_time(pictures / name, old);
  }
  // One being written now by another copy of the game, and a folder that only looks like one.
  writeFile(pictures / "knockabout-replay-2027-01-01-000000.gif.part", "x");
  std::filesystem::create_directory(pictures / "knockabout-replay-folder.gif.part");
  const RunResult r = runGame({"--headless", "--frames", "2", "--save-dir", (dir / "save").string()},
                              {"XDG_CONFIG_HOME"}, KA_BINARY, {"HOME=" + (dir / "home").string()});
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::string> left;
  for (const auto& f : std::filesystem::directory_iterator(pictures)) left.push_back(f.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"holiday.gif.part", "knockabout-replay-2026-12-24-231530.gif",
                                            "knockabout-replay-2027-01-01-000000.gif.part",
                                            "knockabout-replay-folder.gif.part", "knockabout-replay-notes.txt"}));
}

// The first two runs share a folder, so a count of 2 shows that the second read what the first had
// stored.
TEST(SavedStore, SurvivesRestartsAndADamagedFileIsKeptAside) {
  TempDir dir;
  const std::string save = (dir / "save").string();
  const std::vector<std::string> run = {"--headless", "--scene", "Testbed", "--frames", "3", "--save-dir", save};
  ASSERT_EQ(runGame(run).status, 0);
  ASSERT_EQ(runGame(run).status, 0);
  EXPECT_EQ(readFile(dir / "save" / "store.txt"), "TestbedRuns\t2\n");

  // The value is not a number, so the file cannot be read as a store. The run still ends with
  // status 0 and counts from 1 again.
  writeFile(dir / "save" / "store.txt", "TestbedRuns\tlots\n");
  const RunResult damaged = runGame(run);
  EXPECT_EQ(damaged.status, 0) << damaged.err;
  EXPECT_EQ(lines(damaged.err).size(), 1u) << damaged.err;
  EXPECT_EQ(readFile(dir / "save" / "store.txt"), "TestbedRuns\t1\n");
  int kept = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir / "save"))
    if (entry.path().filename().string().rfind("store.txt.damaged-", 0) == 0) {
      ++kept;
      // The file set aside must hold the old text unchanged, so nothing the player had is lost.
      EXPECT_EQ(readFile(entry.path()), "TestbedRuns\tlots\n");
    }
  EXPECT_EQ(kept, 1);
}

TEST(SavedStore, ProgressThatCouldNotBeSavedIsSaidAndEndsTheRunWithStatusThree) {
  TempDir dir;
  writeFile(dir / "file", "not a folder");
  const RunResult r =
      runGame({"--headless", "--scene", "Testbed", "--frames", "30", "--save-dir", (dir / "file" / "save").string()});
  EXPECT_EQ(r.status, 3);
  const auto said = lines(r.err);
  ASSERT_EQ(said.size(), 2u) << r.err;
  EXPECT_NE(said[0].find("cannot save to"), std::string::npos) << said[0];
  EXPECT_NE(said[1].find("progress of this run is not saved"), std::string::npos) << said[1];
  EXPECT_EQ(readFile(dir / "file"), "not a folder");

  // In a match the player sees it: the note is up from the first failed save on.
  const RunResult match =
      runGame({"--headless", "--mode", "crazy", "--players", "1", "--bot", "blue", "--frames", "200", "--trace",
               (dir / "t.jsonl").string(), "--save-dir", (dir / "file" / "save").string()});
  EXPECT_EQ(match.status, 3);
  const auto trace = readTrace(dir / "t.jsonl");
  ASSERT_EQ(trace.size(), 200u);
  EXPECT_EQ(trace.front().label("save-note"), std::nullopt) << "nothing failed yet in the first frame";
  const auto note = trace.back().label("save-note");
  ASSERT_TRUE(note.has_value());
  EXPECT_TRUE(note->starts_with("PROGRESS NOT SAVED: ")) << *note;
}

}  // namespace
}  // namespace ka::test
