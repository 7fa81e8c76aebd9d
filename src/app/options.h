#pragma once
// The command line: a stable interface that tools and tests rely on.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ka::app {

struct Options {
  bool headless = false;
  int fps = 60;
  std::optional<int64_t> frames;
  int width = 1280, height = 720;
  std::optional<float> pixelRatio;  // screen pixels per unit of the player's; else the display's
  std::optional<uint64_t> seed;
  std::optional<std::string> saveDir;
  std::optional<std::string> scene;
  std::optional<std::string> mode;        // crazy | kick | real
  std::optional<int> players;             // 1 | 2
  std::optional<int> red, blue;           // character ids 1..6
  std::optional<std::string> bot;         // blue | red | both
  std::string botStyle = "rhythm";        // rhythm | patient
  int reactionMs = 200;                   // how late the patient bot sees the fight
  std::optional<std::string> difficulty;  // easy | normal | hard
  std::optional<std::string> input, record, trace, screenshot, audioOut;
  bool help = false, version = false;
  bool stats = false;
};

/// Headless runs without --frames stop this long after the first match result is shown...
constexpr double kAfterResultSeconds = 1.0;
/// ...and after this many frames at most.
constexpr int64_t kMaxHeadlessFrames = 200000;

struct ParseResult {
  Options options;
  std::string error;  // empty when the command line is good
};

/// Checks every option's form and range. Files are checked where they are opened.
ParseResult parseOptions(const std::vector<std::string>& args);

std::string usage();

}  // namespace ka::app
