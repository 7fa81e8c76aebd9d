// Finding the game's font through fontconfig and opening it at line heights.

#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/sdl/fonts.h"

namespace ka::sdl {
namespace {

// Depends on the fonts installed on the machine, not on files of the test's own.
TEST(Fonts, FindsTheBoldSansThisMachineIsSetUpWith) {
  std::string error;
  const std::string file = findGameFont(&error);
  ASSERT_FALSE(file.empty()) << error;
  EXPECT_TRUE(std::filesystem::is_regular_file(file));
  // scripts/setup.sh installs fonts-dejavu-core, so the first choice is there.
  EXPECT_NE(file.find("DejaVuSans-Bold"), std::string::npos) << file;
}

TEST(Fonts, FallsBackInOrderAndNamesThePackageWhenNothingFits) {
  std::string error;
  // Fontconfig answers an unknown family with its closest match, so the result has to be checked
  // against what was asked. The first entry must be refused and the second found.
  const char* const fallback[] = {"No Such Family Knockabout:style=Bold", "DejaVu Sans"};
  const std::string regular = findFontFile(fallback, &error);
  EXPECT_NE(regular.find("DejaVuSans.ttf"), std::string::npos) << "fontconfig's stand-in must not count: " << regular;

  // The family exists here but the style does not, and that alone rules the entry out.
  const char* const wrongStyle[] = {"DejaVu Sans:style=No Such Style"};
  EXPECT_EQ(findFontFile(wrongStyle, &error), "");

  const char* const none[] = {"No Such Family Knockabout"};
  // Drops any text left by the failed search above, so the package name must come from the next
  // call.
  error.clear();
  EXPECT_EQ(findFontFile(none, &error), "");
  EXPECT_NE(error.find("fonts-dejavu-core"), std::string::npos) << error;
}

TEST(Fonts, OpensEachLineHeightOnceAndToSize) {
  std::string error;
  auto fonts = Fonts::open(&error);
  ASSERT_TRUE(fonts) << error;
  for (int height : {6, 13, 24, 40, 97, 300}) {
    SCOPED_TRACE(height);
    _TTF_Font* font = fonts->at(height);
    ASSERT_NE(font, nullptr);
    // The height may miss by 3 percent but by at least one pixel: 1 at height 13, 1.2 at 40, 9 at
    // 300.
    EXPECT_NEAR(TTF_FontHeight(font), height, std::max(1.0, 0.03 * height));
    EXPECT_EQ(fonts->at(height), font) << "kept, not reopened";
  }
  EXPECT_NE(fonts->at(0), nullptr) << "clamped to the smallest size";
}

// Failure is a null result plus a message holding the path, not an exception.
TEST(Fonts, AFileThatWillNotOpenIsAnErrorNamingIt) {
  std::string error;
  EXPECT_EQ(Fonts::openFile("/nonexistent/knockabout.ttf", &error), nullptr);
  EXPECT_NE(error.find("/nonexistent/knockabout.ttf"), std::string::npos) << error;
}

}  // namespace
}  // namespace ka::sdl
