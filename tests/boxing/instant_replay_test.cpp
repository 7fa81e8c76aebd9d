// Instant replay from the winner screen: the last six seconds of the match drawn again from what
// was kept, slower around the deciding hit, the hits heard again and nothing else, the match's
// time, points, state and store untouched, and the winner screen as it was afterwards; SKIP ends
// it at once. SAVE keeps it as a moving picture in the pictures folder and says where; a folder
// that cannot be written is one line on screen and on standard error, and nothing else changes.

#include <gtest/gtest.h>

#include <filesystem>

#include "kit/game_test.h"
#include "kit/gif.h"
#include "platform/ui/ui.h"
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

// Esc (or Backspace, or a pad's B) is the way back out of what covers the match: the replay, the
// stats; in the match itself it still pauses.
TEST_F(Replay, EscapeSkipsTheReplayAndClosesTheStatsAndStillPausesAMatch) {
  start("crazy", 2, 5);
  frame(30);
  key("Escape");
  EXPECT_TRUE(shown("resume")) << "in the match, Esc pauses";
  key("Escape");
  EXPECT_FALSE(shown("resume"));

  playToTheResult();
  for (const char* k : {"Escape", "Backspace", "pad0:b"}) {
    SCOPED_TRACE(k);
    click("replay");
    ASSERT_TRUE(replay().playing());
    key(k);
    EXPECT_FALSE(replay().playing());
    EXPECT_TRUE(shown("rematch"));
    click("stats");
    ASSERT_TRUE(shown("stats-close"));
    key(k);
    EXPECT_FALSE(shown("stats-close"));
    EXPECT_TRUE(shown("rematch"));
  }
}

TEST_F(Replay, KeepsTheLastSecondsAcrossTheRoundsOfARealMatchHoweverShortTheLast) {
  start("real", 2, 5);
  runSeconds(4);
  // Blue takes the first round; the next round is the scene loaded again.
  RealMode::leftLifes = 0;
  ASSERT_TRUE(runUntil([&] { return RealModeTextBlue::score == 1 && RealMode::leftLifes == 3; }, 1200));
  const double roundStarted = realTime();
  runSeconds(2);
  // And the second, two seconds in: the match is over.
  RealMode::leftLifes = 0;
  ASSERT_TRUE(runUntil([&] { return shown("replay"); }, 1200));
  const auto& kept = replay().kept().frames();
  ASSERT_FALSE(kept.empty());
  EXPECT_NEAR(kept.back().realTime - kept.front().realTime, InstantReplay::kSeconds, 0.05);
  EXPECT_LT(kept.front().realTime, roundStarted - 2) << "the first round's end is in it";

  // A new match keeps afresh, from the winner screen or from the pause panel mid-match.
  const double ended = kept.back().realTime;
  click("rematch");
  runSeconds(3);
  ASSERT_FALSE(replay().kept().frames().empty());
  EXPECT_GT(replay().kept().frames().front().realTime, ended);
  click("pause");
  const double left = realTime();
  click("rematch");
  runSeconds(1);
  ASSERT_FALSE(replay().kept().frames().empty());
  EXPECT_GT(replay().kept().frames().front().realTime, left);
}

TEST_F(Replay, SaveKeepsItAsAMovingPictureInThePicturesFolderAndSaysWhere) {
  playToTheResult();
  click("replay");
  frame(30);
  const double time = gameTime();
  const SavedStore::Entries stored = store().entries();
  ASSERT_TRUE(shown("replay-save"));
  click("replay-save");
  // How far it has gone, from the frame SAVE is pressed in: a shot a frame.
  const std::string saying = label("replay-save-note").value_or("");
  EXPECT_TRUE(saying == "SAVING THE REPLAY... 0%" || saying == "SAVING THE REPLAY... 1%") << saying;
  frame(60);
  const std::string later = label("replay-save-note").value_or("");
  EXPECT_TRUE(later.starts_with("SAVING THE REPLAY... ")) << later;
  EXPECT_GE(std::stoi(later.substr(21)), 35) << later;
  EXPECT_FALSE(shown("replay-save")) << "one save at a time";
  EXPECT_TRUE(replay().playing()) << "the replay goes on while it is kept";
  for (int f = 0; replay().saving(); ++f) {
    ASSERT_LT(f, 400) << "the save never ends";
    frame();
  }
  const std::filesystem::path file = replay().savedTo();
  ASSERT_FALSE(file.empty());
  EXPECT_EQ(file.parent_path(), saveDir() / "Pictures") << "the folder is made when it is missing";
  EXPECT_EQ(file.extension(), ".gif");
  ASSERT_TRUE(replay().playing()) << "a save is done before the replay";
  EXPECT_EQ(label("replay-save-note"), "SAVED TO " + file.string());
  EXPECT_EQ(logCount("Replay saved to " + file.string()), 1);
  EXPECT_EQ(gameTime(), time);
  EXPECT_EQ(store().entries(), stored);

  const GifClip clip = readGif(file);
  ASSERT_TRUE(clip.error.empty()) << clip.error;
  EXPECT_EQ(clip.width, 640) << "a 1280 x 720 screen, at most 640 across";
  EXPECT_EQ(clip.height, 360);
  EXPECT_GE(clip.frames(), 100u);
  EXPECT_LE(std::filesystem::file_size(file), 6u << 20);
  int hundredths = 0;
  for (int h : clip.hundredths) hundredths += h;
  // The replay's own pace: six seconds, some of them slowed.
  EXPECT_GE(hundredths, 100 * InstantReplay::kSeconds - 10);
  EXPECT_LE(
      hundredths,
      100 * (InstantReplay::kSeconds + 2 * InstantReplay::kSlowAround * (1 / InstantReplay::kSlowSpeed - 1)) + 10);
  // It starts where the replay starts, framed as the match camera framed it.
  const DrawnFrame& start = replay().kept().frames().front();
  const std::vector<uint32_t> first =
      drawnPixels(clip.width, clip.height, [&](Painter& p) { drawFrame(p, start, clip.width, clip.height); });
  long error = 0;
  for (int y = 0; y < clip.height; ++y)
    for (int x = 0; x < clip.width; ++x) {
      const uint32_t a = clip.at(0, x, y), b = first[size_t(y * clip.width + x)];
      for (int shift : {16, 8, 0}) error += std::abs(int((a >> shift) & 255) - int((b >> shift) & 255));
    }
  EXPECT_LT(double(error) / (3.0 * clip.width * clip.height), 3.0) << "mean error per channel";

  // The line goes after a while; the replay, the winner screen and SAVE's absence stay as they are.
  frame(int(ReplaySave::kNoteSeconds / kFrame) + 2);
  EXPECT_FALSE(label("replay-save-note"));
  while (replay().playing()) frame();
  EXPECT_TRUE(shown("rematch"));
}

TEST_F(Replay, AFolderThatCannotBeWrittenIsOneLineOnScreenAndOnStandardErrorAndNothingElseChanges) {
  // A folder no user can write, root included: its path runs through a file.
  TempDir elsewhere;
  writeFile(elsewhere / "photos", "a file where the folder should be");
  picturesFolder = elsewhere / "photos" / "Pictures";
  playToTheResult();
  click("replay");
  frame(30);
  const SavedStore::Entries stored = store().entries();
  const double time = gameTime();
  testing::internal::CaptureStderr();
  click("replay-save");
  frame(10);
  const std::vector<std::string> said = lines(testing::internal::GetCapturedStderr());
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0].rfind("knockabout: cannot save the replay: cannot make the folder " + picturesFolder.string(), 0),
            0u)
      << said[0];
  const auto note = label("replay-save-note");
  ASSERT_TRUE(note);
  EXPECT_EQ(note->rfind("NOT SAVED: cannot make the folder " + picturesFolder.string(), 0), 0u) << *note;
  EXPECT_FALSE(replay().saving());
  EXPECT_TRUE(replay().savedTo().empty());
  EXPECT_TRUE(replay().playing()) << "the replay goes on";
  EXPECT_TRUE(shown("replay-save")) << "another try is open";
  EXPECT_EQ(readFile(elsewhere / "photos"), "a file where the folder should be");
  EXPECT_EQ(store().entries(), stored);
  EXPECT_EQ(gameTime(), time);
  while (replay().playing()) frame();
  EXPECT_TRUE(shown("rematch"));
  EXPECT_TRUE(shown("replay"));
}

TEST_F(Replay, ASaveUnderWayIsFinishedWhenThePlayerLeavesTheMatch) {
  playToTheResult();
  click("replay");
  click("replay-save");
  frame(3);
  ASSERT_TRUE(replay().saving());
  click("replay-skip");
  click("menu");
  frame(2);
  ASSERT_EQ(engine().sceneName(), "MainMenu");
  std::vector<std::filesystem::path> kept;
  for (const auto& f : std::filesystem::directory_iterator(saveDir() / "Pictures")) kept.push_back(f.path());
  ASSERT_EQ(kept.size(), 1u) << "one whole file, no part left over";
  EXPECT_EQ(kept[0].extension(), ".gif");
  const GifClip clip = readGif(kept[0]);
  EXPECT_TRUE(clip.error.empty()) << clip.error;
  EXPECT_GE(clip.frames(), 100u);
}

}  // namespace
}  // namespace ka::test
