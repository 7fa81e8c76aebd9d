// Moving pictures written frame by frame: read back with giflib's own decoder they show what was
// drawn, each frame only what changed, for as long as asked, over and over; a file never appears
// half written, and nothing is written over.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <filesystem>
#include <vector>

#include "kit/files.h"
#include "kit/gif.h"
#include "platform/sdl/gif_file.h"
#include "platform/sdl/offscreen.h"

namespace ka::sdl {
namespace {

namespace fs = std::filesystem;
using Draw = std::function<void(Painter&)>;

constexpr int kW = 96, kH = 64;

Draw box(Vec2 at, Color c) {
  return [=](Painter& p) {
    p.clear(Color::hex(0x2a6fdb));
    paint::roundedRect(p, {at.x, at.y, 30, 20}, 6, c);
    paint::circle(p, {70, 40}, 12, Color::hex(0xf2c14e));
  };
}

/// A little of many colours, as a sky or a shaded ball has: more than one frame's palette holds.
void rainbow(Painter& p) {
  p.clear(Color(0, 0, 0));
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      paint::roundedRect(
          p, {float(x), float(y), 1, 1}, 0,
          Color::bytes(uint8_t(x * 255 / kW), uint8_t(y * 255 / kH), uint8_t(255 - (x + y) * 255 / (kW + kH))));
}

int channelError(uint32_t a, uint32_t b) {
  int most = 0;
  for (int shift : {16, 8, 0}) most = std::max(most, std::abs(int((a >> shift) & 255) - int((b >> shift) & 255)));
  return most;
}

TEST(GifFile, ShowsWhatWasDrawnFrameByFrameAndStoresOnlyWhatChanged) {
  test::TempDir tmp;
  const fs::path path = tmp / "clip.gif";
  const std::vector<std::pair<Draw, int>> frames = {
      {box({10, 10}, Color::hex(0xd62828)), 5},
      {box({40, 30}, Color::hex(0xd62828)), 5},   // the box moves
      {box({40, 30}, Color::hex(0xd62828)), 12},  // nothing moves
      {box({40, 30}, Color::hex(0x22aa44)), 1},   // only the box's colour changes; too short for viewers
      {rainbow, 5},
  };
  std::string error;
  auto file = startGif(path.string(), kW, kH, &error);
  ASSERT_TRUE(file) << error;
  for (const auto& [draw, hundredths] : frames) ASSERT_TRUE(file->add(draw, hundredths, &error)) << error;
  EXPECT_FALSE(fs::exists(path)) << "no file under its name before it is whole";
  ASSERT_TRUE(file->finish(&error)) << error;
  EXPECT_FALSE(fs::exists(tmp / "clip.gif.part"));

  const test::GifClip clip = test::readGif(path);
  ASSERT_TRUE(clip.error.empty()) << clip.error;
  EXPECT_EQ(clip.width, kW);
  EXPECT_EQ(clip.height, kH);
  EXPECT_TRUE(clip.loops);
  ASSERT_EQ(clip.frames(), frames.size());
  EXPECT_EQ(clip.hundredths, (std::vector<int>{5, 5, 12, 2, 5}));

  for (size_t f = 0; f < frames.size(); ++f) {
    SCOPED_TRACE(f);
    const std::vector<uint32_t> want = test::drawnPixels(kW, kH, frames[f].first);
    int worst = 0;
    long total = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const int e = channelError(clip.at(f, x, y), want[size_t(y * kW + x)]);
        worst = std::max(worst, e);
        total += e;
      }
    if (f < 4) {
      // Flat colours and their soft edges: a frame's palette holds them all, near enough.
      EXPECT_LE(worst, 6);
    } else {
      EXPECT_LE(worst, 24) << "the nearest kept colour";
      EXPECT_LE(total / (kW * kH), 8);
    }
  }
  // The first frame is whole; later ones cover what changed and no more.
  EXPECT_EQ(clip.parts[0].width * clip.parts[0].height, kW * kH);
  EXPECT_LE(clip.parts[1].left, 10);
  EXPECT_LT(clip.parts[1].width * clip.parts[1].height, kW * kH / 2) << "the box's old and new place";
  EXPECT_EQ(clip.parts[2].width * clip.parts[2].height, 1) << "a still frame holds the time with one clear pixel";
  EXPECT_GE(clip.parts[3].left, 38);
  EXPECT_LE(clip.parts[3].width, 34);
}

TEST(GifFile, NeverWritesOverAFileAndLeavesNothingWhenUnfinishedOrRefused) {
  test::TempDir tmp;
  std::string error;

  const fs::path there = tmp / "there.gif";
  test::writeFile(there, "a picture of the player's own");
  EXPECT_FALSE(startGif(there.string(), kW, kH, &error));
  EXPECT_NE(error.find("already exists"), std::string::npos) << error;
  EXPECT_EQ(test::readFile(there), "a picture of the player's own");

  {
    auto file = startGif((tmp / "dropped.gif").string(), kW, kH, &error);
    ASSERT_TRUE(file) << error;
    ASSERT_TRUE(file->add(box({10, 10}, Color(1, 0, 0)), 5, &error));
  }  // the scene went, say, with the file unfinished
  EXPECT_FALSE(fs::exists(tmp / "dropped.gif"));
  EXPECT_FALSE(fs::exists(tmp / "dropped.gif.part"));

  // A folder that cannot hold files, for any user: its path runs through a file.
  const fs::path notAFolder = tmp / "there.gif" / "clip.gif";
  error.clear();
  EXPECT_FALSE(startGif(notAFolder.string(), kW, kH, &error));
  EXPECT_NE(error.find(notAFolder.string()), std::string::npos) << error;
  EXPECT_NE(error.find("Not a directory"), std::string::npos) << error;

  for (auto [w, h] : {std::pair{0, 10}, std::pair{10, -1}, std::pair{5000, 10}}) {
    error.clear();
    EXPECT_FALSE(startGif((tmp / "odd.gif").string(), w, h, &error)) << w << "x" << h;
    EXPECT_FALSE(error.empty());
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(tmp.path), fs::directory_iterator()), 1) << "only the player's file";
}

// A disk that fills up while a clip is written, in a child process whose files may not grow past
// 64 KiB: the write that fails says so with the file's name, and neither the clip nor its part
// is left behind.
TEST(GifFile, AFileThatCannotBeWrittenWholeIsRemovedAndSaysWhy) {
  test::TempDir tmp;
  const fs::path path = tmp / "clip.gif";
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of ending the process
    const rlimit limit{64 * 1024, 64 * 1024};
    setrlimit(RLIMIT_FSIZE, &limit);
    std::string error;
    auto file = startGif(path.string(), kW, kH, &error);
    if (!file) _exit(10);
    // Noise that no palette or packing makes small: every frame changes everywhere.
    uint32_t seed = 1;
    auto noise = [&](Painter& p) {
      for (int y = 0; y < kH; y += 2)
        for (int x = 0; x < kW; x += 2) {
          seed = seed * 1664525u + 1013904223u;
          paint::roundedRect(p, {float(x), float(y), 2, 2}, 0,
                             Color::bytes(uint8_t(seed >> 24), uint8_t(seed >> 16), uint8_t(seed >> 8)));
        }
    };
    bool failed = false;
    for (int f = 0; f < 60 && !failed; ++f) failed = !file->add(noise, 5, &error);
    if (!failed) failed = !file->finish(&error);
    if (!failed) _exit(11);
    const bool said = error.find("cannot write " + path.string()) == 0;
    const bool gone = !fs::exists(path) && !fs::exists(tmp / "clip.gif.part");
    _exit(said && gone ? 0 : 12);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0) << "10: not started, 11: never failed, 12: not said or left behind";
  EXPECT_EQ(std::distance(fs::directory_iterator(tmp.path), fs::directory_iterator()), 0);
}

}  // namespace
}  // namespace ka::sdl
