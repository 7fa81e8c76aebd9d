// The player's pictures folder as the desktop names it: the user-dirs file read as data (never
// run), $HOME at the start of a value only, the last usable line winning, and ~/Pictures when the
// file names nothing usable.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "kit/files.h"
#include "platform/files/user_folders.h"

namespace ka {
namespace {

EnvironmentReader envOf(const std::map<std::string, std::string>& vars) {
  return [vars](const char* name) -> const char* {
    auto it = vars.find(name);
    return it == vars.end() ? nullptr : it->second.c_str();
  };
}

TEST(UserFolders, PicturesFolderFromTheUserDirsFileElseHomePictures) {
  test::TempDir tmp;
  const std::string home = (tmp / "home").string();
  struct Case {
    const char* what;
    const char* file;  // nullptr: no file
    std::string want;
  };
  const Case cases[] = {
      {"no file", nullptr, home + "/Pictures"},
      {"under home", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", home + "/Bilder"},
      {"absolute, with the desktop's comments and other folders around it",
       "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n  XDG_PICTURES_DIR = \"/srv/photos\"\r\n"
       "XDG_MUSIC_DIR=\"$HOME/Music\"\n",
       "/srv/photos"},
      {"the last line wins", "XDG_PICTURES_DIR=\"$HOME/Old\"\nXDG_PICTURES_DIR=\"$HOME/New\"\n", home + "/New"},
      {"escaped quote and space", "XDG_PICTURES_DIR=\"$HOME/My \\\"Shots\\\"\"\n", home + "/My \"Shots\""},
      {"a command is text, and not a path: passed over", "XDG_PICTURES_DIR=\"$(rm -rf ~)\"\n", home + "/Pictures"},
      {"a relative value is passed over", "XDG_PICTURES_DIR=\"Pictures/x\"\n", home + "/Pictures"},
      {"$HOME only at the start, as a folder", "XDG_PICTURES_DIR=\"$HOMEPAGE/x\"\n", home + "/Pictures"},
      {"an unquoted or unclosed value is passed over", "XDG_PICTURES_DIR=$HOME/Raw\nXDG_PICTURES_DIR=\"$HOME/Open\n",
       home + "/Pictures"},
      {"another key that starts the same", "XDG_PICTURES_DIRS=\"$HOME/Other\"\n", home + "/Pictures"},
      {"dots folded", "XDG_PICTURES_DIR=\"$HOME/a/../Shots\"\n", home + "/Shots"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir config;
    if (c.file) test::writeFile(config / "user-dirs.dirs", c.file);
    EXPECT_EQ(userPicturesFolder(envOf({{"HOME", home}, {"XDG_CONFIG_HOME", config.path.string()}})).string(), c.want);
  }

  // Without XDG_CONFIG_HOME the file is looked for in ~/.config; a relative XDG_CONFIG_HOME is not used.
  std::filesystem::create_directories(tmp / "home" / ".config");
  test::writeFile(tmp / "home" / ".config" / "user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n");
  EXPECT_EQ(userPicturesFolder(envOf({{"HOME", home}})).string(), home + "/Fotos");
  EXPECT_EQ(userPicturesFolder(envOf({{"HOME", home}, {"XDG_CONFIG_HOME", "rel"}})).string(), home + "/Fotos");
  // No home (or a relative one): only an absolute folder named in the file is of use.
  test::TempDir config;
  EXPECT_TRUE(userPicturesFolder(envOf({{"XDG_CONFIG_HOME", config.path.string()}})).empty());
  EXPECT_TRUE(
      userPicturesFolder(envOf({{"HOME", "relative/home"}, {"XDG_CONFIG_HOME", config.path.string()}})).empty());
  test::writeFile(config / "user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/x\"\nXDG_PICTURES_DIR=\"/srv/p\"\n");
  EXPECT_EQ(userPicturesFolder(envOf({{"XDG_CONFIG_HOME", config.path.string()}})).string(), "/srv/p");
}

TEST(UserFolders, AUserDirsFileThatIsNoSmallFileIsPassedOverUnread) {
  test::TempDir tmp;
  const std::string home = (tmp / "home").string();
  const std::string line = "XDG_PICTURES_DIR=\"$HOME/Shots\"\n";
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path&)> make;
  };
  const Case cases[] = {
      // A FIFO with nobody writing would hang the SAVE button for ever.
      {"a FIFO", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
      {"an endless device", [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); }},
      {"a folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }},
      {"larger than the bound",
       [&](const std::filesystem::path& p) { test::writeFile(p, line + std::string(kMaxUserDirsBytes, '#')); }},
      {"a NUL inside the value",
       [](const std::filesystem::path& p) {
         test::writeFile(p, std::string("XDG_PICTURES_DIR=\"/srv/ok\0/../../etc\"\n", 38));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir config;
    c.make(config / "user-dirs.dirs");
    EXPECT_EQ(userPicturesFolder(envOf({{"HOME", home}, {"XDG_CONFIG_HOME", config.path.string()}})).string(),
              home + "/Pictures");
  }
  // At the bound itself it is read.
  test::TempDir config;
  test::writeFile(config / "user-dirs.dirs", line + std::string(kMaxUserDirsBytes - line.size(), '#'));
  EXPECT_EQ(userPicturesFolder(envOf({{"HOME", home}, {"XDG_CONFIG_HOME", config.path.string()}})).string(),
            home + "/Shots");
}

TEST(UserFolders, HomeIsShownAsATildeOnlyWhereAPathStartsWithIt) {
  const auto env = envOf({{"HOME", "/home/al/"}});
  struct Case {
    std::string text, want;
  };
  for (const Case& c : {Case{"/home/al/Pictures/a.gif", "~/Pictures/a.gif"},
                        Case{"cannot write /home/al/P/a.gif: No space left", "cannot write ~/P/a.gif: No space left"},
                        Case{"/home/alice/Pictures", "/home/alice/Pictures"}, Case{"/x/home/al/y", "/x/home/al/y"},
                        Case{"/home/al", "~"}, Case{"nothing of home", "nothing of home"}}) {
    EXPECT_EQ(homeShortened(c.text, env), c.want) << c.text;
  }
  EXPECT_EQ(homeShortened("/home/al/x", envOf({})), "/home/al/x") << "no home, nothing shortened";
  EXPECT_EQ(homeShortened("/x", envOf({{"HOME", "/"}})), "/x");
}

}  // namespace
}  // namespace ka
