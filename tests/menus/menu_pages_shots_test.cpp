// Every page of the menu drawn by the game itself at the sizes it is played at, as a player would
// open it. The pictures go to $KA_SHOTS when it is set (for looking at them), else to a folder of
// the test's own; the test holds that each run draws its page.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "kit/files.h"
#include "kit/run_game.h"

namespace ka::test {
namespace {

struct Page {
  const char* name;
  std::vector<const char*> clicks;
};

TEST(MenuPictures, EveryPageDrawsAtEverySize) {
  const Page pages[] = {{"main", {}},
                        {"game-select", {"play"}},
                        {"mode-select", {"play", "one-player"}},
                        {"character-select", {"play", "one-player", "crazy"}},
                        {"achievements", {"achievements"}},
                        {"settings", {"settings"}},
                        {"info", {"info"}}};
  TempDir own;
  const char* env = std::getenv("KA_SHOTS");
  const std::filesystem::path dir = env && *env ? std::filesystem::path(env) : own.path;
  std::filesystem::create_directories(dir);
  for (const char* size : {"1280x720", "800x480", "2400x1080", "1080x2400"})
    for (const Page& p : pages) {
      std::string script;
      int frame = 5;
      for (const char* c : p.clicks) script += std::to_string(frame += 5) + " click " + c + "\n";
      TempDir run;
      writeFile(run.path / "in.txt", script);
      const std::filesystem::path png = dir / (std::string(p.name) + "-" + size + ".png");
      // Long enough for the camera's glide and the page's slide.
      const RunResult r =
          runGame({"--headless", "--frames", "150", "--size", size, "--save-dir", (run.path / "save").string(),
                   "--input", (run.path / "in.txt").string(), "--screenshot", png.string()});
      ASSERT_EQ(r.status, 0) << p.name << " at " << size << ": " << r.err;
      EXPECT_GT(std::filesystem::file_size(png), 20000u) << png;
    }
}

}  // namespace
}  // namespace ka::test
