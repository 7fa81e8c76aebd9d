// The window and sound module beside the game is one of its own build, or the game refuses it
// before calling into it: a module built from other seam headers calls through tables laid out
// otherwise. The modules of other builds are built for these tests from the same sources.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "kit/files.h"
#include "kit/run_game.h"

namespace ka::test {
namespace {

namespace fs = std::filesystem;

/// The game's binary in a folder of its own, with the module of `build` beside it.
struct GameWithModule {
  explicit GameWithModule(const std::string& build) {
    fs::copy_file(KA_BINARY, dir / "knockabout");
    fs::copy_file(fs::path(KA_TEST_MODULES) / build / "knockabout-media.so", dir / "knockabout-media.so");
  }
  RunResult run(std::vector<std::string> args, const std::vector<std::string>& env = {}) const {
    args.insert(args.end(), {"--save-dir", (dir / "save").string()});
    return runGame(args, {}, (dir / "knockabout").string(), env);
  }
  TempDir dir;
};

struct OtherBuild {
  std::string build;
  std::string builtAgainst;  ///< as the line says it
};

TEST(MediaModule, OneOfAnotherBuildIsRefusedInOneLineAndNothingIsDrawn) {
  const std::string game = "this game expects seam " KA_MEDIA_SEAM_TEXT " of version \"" KA_VERSION "\"";
  const std::vector<OtherBuild> builds = {
      {"other-seam", "(seam " KA_OTHER_SEAM_TEXT " of version \"" KA_VERSION "\")"},
      {"other-version", "(seam " KA_MEDIA_SEAM_TEXT " of version \"" KA_VERSION "-other\")"},
      {"unstamped", "(it does not say which)"},
  };
  for (const auto& other : builds) {
    SCOPED_TRACE(other.build);
    GameWithModule g(other.build);
    const std::string shot = (g.dir / "x.png").string();
    // A picture and a window both want the module; neither gets as far as a display.
    for (const auto& args : {std::vector<std::string>{"--headless", "--frames", "5", "--screenshot", shot},
                             std::vector<std::string>{"--frames", "5"}}) {
      SCOPED_TRACE(args.front());
      const RunResult r = g.run(args);
      EXPECT_EQ(r.status, 1) << r.err;
      EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
      EXPECT_EQ(r.err.rfind("knockabout: ", 0), 0u) << r.err;
      EXPECT_NE(r.err.find((g.dir / "knockabout-media.so").string() + " is from another build"), std::string::npos)
          << r.err;
      EXPECT_NE(r.err.find(other.builtAgainst), std::string::npos) << r.err;
      EXPECT_NE(r.err.find(game), std::string::npos) << r.err;
    }
    EXPECT_FALSE(fs::exists(shot));
  }
}

// What needs no window, sound or picture never opens the module, so a stale one beside the game
// is no matter to it. The loader's own log shows what is opened; the screenshot run shows that it
// does show the module.
TEST(MediaModule, RunsWithoutAPictureNeverOpenIt) {
  GameWithModule g("other-seam");
  const std::vector<std::string> loaderLog = {"LD_DEBUG=files"};
  const std::vector<std::vector<std::string>> runs = {{"--help"}, {"--version"}, {"--headless", "--frames", "5"}};
  for (const auto& args : runs) {
    SCOPED_TRACE(args.front());
    const RunResult r = g.run(args, loaderLog);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find("knockabout-media"), std::string::npos) << r.err;
  }
  const RunResult shot = g.run({"--headless", "--frames", "5", "--screenshot", (g.dir / "x.png").string()}, loaderLog);
  EXPECT_EQ(shot.status, 1);
  EXPECT_NE(shot.err.find("knockabout-media"), std::string::npos) << "the loader's log names what it opens";
}

}  // namespace
}  // namespace ka::test
