// The command line as tools and players meet it: errors, headless runs, scripted input, replays
// and the saved store across processes.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "kit/files.h"
#include "kit/gif.h"
#include "kit/run_game.h"
#include "kit/trace.h"

namespace ka::test {
namespace {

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
      {{"--trace", "/dev/full"}, "trace file '/dev/full'"},
      {{"--record", "/dev/full"}, "recording file '/dev/full'"},
      {{"--screenshot", "/proc/knockabout.png"}, "screenshot"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0]);
    std::vector<std::string> args = {"--headless", "--frames", "120", "--players", "2", "--bot", "both",
                                     "--save-dir", (dir / "save").string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const RunResult r = runGame(args);
    EXPECT_EQ(r.status, 3) << r.err;
    const auto errLines = lines(r.err);
    ASSERT_EQ(errLines.size(), 1u) << r.err;
    EXPECT_NE(errLines[0].find(c.mentions), std::string::npos) << r.err;
  }
}

TEST(CommandLine, TwoCopiesOnOneSaveFolderNeverLoseTheOwnersProgress) {
  // Two one-player matches at once on one folder, as two windows of the game would be.
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    TempDir dir;
    const std::string save = (dir / "save").string();
    auto args = [&](int seed) {
      return std::vector<std::string>{"--headless", "--players", "1", "--bot", "blue", "--mode", "crazy",
                                      "--seed", std::to_string(seed), "--save-dir", save};
    };
    Spawned a = spawnGame(args(1 + round)), b = spawnGame(args(7 + round));
    const RunResult ra = waitGame(a), rb = waitGame(b);
    EXPECT_EQ(ra.status, 0) << ra.err;
    EXPECT_EQ(rb.status, 0) << rb.err;
    const bool aSecond = ra.err.find("another copy") != std::string::npos;
    const bool bSecond = rb.err.find("another copy") != std::string::npos;
    ASSERT_NE(aSecond, bSecond) << "exactly one copy owns the folder:\n" << ra.err << rb.err;
    // The store holds the owner's count of punches, the last one it said.
    const std::string& ownerOut = aSecond ? rb.out : ra.out;
    const size_t at = ownerOut.rfind("Punches = ");
    ASSERT_NE(at, std::string::npos) << ownerOut;
    const std::string said = ownerOut.substr(at + 10, ownerOut.find('\n', at) - at - 10);
    const std::string store = readFile(dir / "save" / "store.txt");
    EXPECT_NE(store.find("Punches\t" + said + "\n"), std::string::npos) << store;
    EXPECT_EQ(lines(ra.err).size() + lines(rb.err).size(), 1u) << "one line, from the second copy";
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

TEST(CommandLine, NoDisplaySuggestsHeadless) {
  TempDir dir;
  const RunResult r = runGame({"--frames", "2", "--save-dir", (dir / "save").string()},
                              {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
}

TEST(HeadlessRun, WritesOneTraceLineAFrameAndAScreenshot) {
  TempDir dir;
  const RunResult r = runGame({"--headless", "--scene", "Testbed", "--frames", "120", "--trace", (dir / "t.jsonl").string(),
                               "--screenshot", (dir / "t.png").string(), "--save-dir", (dir / "save").string(),
                               "--pixel-ratio", "2.5"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto trace = readTrace(dir / "t.jsonl");
  ASSERT_EQ(trace.size(), 120u);
  // Each line opens with its frame number.
  for (const TraceLine* line : {&trace.front(), &trace.back()}) EXPECT_EQ(line->json().members().front().first, "frame");
  EXPECT_EQ(trace.front().frame(), 0);
  EXPECT_EQ(trace.back().frame(), 119);
  const TraceLine& last = trace.back();
  for (const char* field :
       {"gameTime", "realTime", "timeScale", "scene", "screen", "state", "fighters", "labels", "labelLayout", "controls", "log"})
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
  for (const char* group : {"state", "fighters", "labels", "controls"}) EXPECT_TRUE(last.json()[group].isObject()) << group;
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
  const RunResult match = runGame({"--headless", "--mode", "kick", "--players", "2", "--bot", "both", "--frames",
                                   "600", "--save-dir", save, "--trace", (dir / "t.jsonl").string()},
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
    return runGame({"--headless", "--frames", "3", "--save-dir", (dir / "save").string(), "--screenshot",
                    (dir / name).string()},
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
  TempDir dir;
  const auto save = dir / "save";
  std::filesystem::create_directories(save);
  writeFile(save / "store.txt", "ComputerLevel\t7\nGamePlays\t3\n");
  auto levelInMatch = [&](const std::string& pick) {
    std::string script = "10 click play\n40 click one-player\n";
    if (!pick.empty()) script += "70 click " + pick + "\n";
    script += "80 click crazy\n110 click fight\n";
    writeFile(dir / "in.txt", script);
    const RunResult r = runGame({"--headless", "--frames", "200", "--seed", "2", "--save-dir", save.string(), "--input",
                                 (dir / "in.txt").string(), "--trace", (dir / "t.jsonl").string()});
    EXPECT_EQ(r.status, 0) << r.err;
    const auto trace = readTrace(dir / "t.jsonl");
    return trace.back().label("computer-level").value_or("(none)");
  };
  EXPECT_EQ(levelInMatch(""), "CPU NORMAL");
  EXPECT_NE(readFile(save / "store.txt").find("GamePlays\t3"), std::string::npos);
  EXPECT_EQ(levelInMatch("hard"), "CPU HARD");
  EXPECT_NE(readFile(save / "store.txt").find("ComputerLevel\t2"), std::string::npos);
  EXPECT_EQ(levelInMatch(""), "CPU HARD") << "the choice is offered again next time";
}

// The bot plays at the game's level, so the computer can be set against itself: at each level
// both bots fight a whole kick match, and each side throws punches of its own.
TEST(HeadlessRun, BotsPlayAtTheComputersLevel) {
  for (const char* level : {"easy", "normal", "hard"}) {
    SCOPED_TRACE(level);
    TempDir dir;
    const RunResult r = runGame({"--headless", "--mode", "kick", "--players", "2", "--bot", "both", "--difficulty",
                                 level, "--seed", "5", "--frames", "900", "--save-dir", (dir / "save").string(),
                                 "--trace", (dir / "t.jsonl").string()});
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

TEST(HeadlessRun, ScriptedClickDrivesAButton) {
  TempDir dir;
  writeFile(dir / "in.txt", "# switch the arm's motor off at frame 10\n\n10 click motor\n");
  const RunResult r = runGame({"--headless", "--scene", "Testbed", "--frames", "20", "--input", (dir / "in.txt").string(),
                               "--trace", (dir / "t.jsonl").string(), "--save-dir", (dir / "save").string()});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto trace = readTrace(dir / "t.jsonl");
  ASSERT_EQ(trace.size(), 20u);
  const std::string before = trace[9].label("motor-state").value_or("none"), after = trace[10].label("motor-state").value_or("none");
  EXPECT_TRUE(before.starts_with("motor on")) << before;
  EXPECT_TRUE(after.starts_with("motor off")) << after;
}

TEST(HeadlessRun, RecordThenReplayGivesTheSameTrace) {
  TempDir dir;
  writeFile(dir / "in.txt", "5 click slow\n12 press drop\n14 release drop\n30 click motor\n40 click pause\n55 click pause\n");
  const std::vector<std::string> common = {"--headless", "--scene", "Testbed", "--frames", "90", "--seed", "7"};
  auto withArgs = [&](std::vector<std::string> extra) {
    std::vector<std::string> a = common;
    a.insert(a.end(), extra.begin(), extra.end());
    return a;
  };
  const RunResult first = runGame(withArgs({"--input", (dir / "in.txt").string(), "--record", (dir / "rec.txt").string(),
                                            "--trace", (dir / "a.jsonl").string(), "--save-dir", (dir / "s1").string()}));
  ASSERT_EQ(first.status, 0) << first.err;
  const RunResult replay = runGame(withArgs({"--input", (dir / "rec.txt").string(), "--trace", (dir / "b.jsonl").string(),
                                             "--save-dir", (dir / "s2").string()}));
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
  const std::vector<std::string> match = {"--headless", "--mode", "crazy", "--players", "2", "--bot", "both", "--seed", "3"};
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
  writeFile(dir / "in.txt", std::to_string(offered + 10) + " click replay\n" + std::to_string(offered + 40) +
                                " click replay-save\n");
  const std::string frames = std::to_string(offered + 600);
  std::filesystem::create_directories(dir / "home");
  std::filesystem::create_directories(dir / "config");
  const RunResult r = runGame(with({"--input", (dir / "in.txt").string(), "--frames", frames, "--trace",
                                    (dir / "t.jsonl").string(), "--save-dir", (dir / "s2").string()}),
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
}

TEST(SavedStore, SurvivesRestartsAndADamagedFileIsKeptAside) {
  TempDir dir;
  const std::string save = (dir / "save").string();
  const std::vector<std::string> run = {"--headless", "--scene", "Testbed", "--frames", "3", "--save-dir", save};
  ASSERT_EQ(runGame(run).status, 0);
  ASSERT_EQ(runGame(run).status, 0);
  EXPECT_EQ(readFile(dir / "save" / "store.txt"), "TestbedRuns\t2\n");

  writeFile(dir / "save" / "store.txt", "TestbedRuns\tlots\n");
  const RunResult damaged = runGame(run);
  EXPECT_EQ(damaged.status, 0) << damaged.err;
  EXPECT_EQ(lines(damaged.err).size(), 1u) << damaged.err;
  EXPECT_EQ(readFile(dir / "save" / "store.txt"), "TestbedRuns\t1\n");
  int kept = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir / "save"))
    if (entry.path().filename().string().rfind("store.txt.damaged-", 0) == 0) {
      ++kept;
      EXPECT_EQ(readFile(entry.path()), "TestbedRuns\tlots\n");
    }
  EXPECT_EQ(kept, 1);
}

TEST(SavedStore, UnwritableFolderWarnsOnceAndTheGameRuns) {
  TempDir dir;
  writeFile(dir / "file", "not a folder");
  const RunResult r = runGame({"--headless", "--scene", "Testbed", "--frames", "30", "--save-dir", (dir / "file" / "save").string()});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(lines(r.err).size(), 1u) << r.err;
}

}  // namespace
}  // namespace ka::test
