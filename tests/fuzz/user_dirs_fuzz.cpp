// The desktop's user-dirs.dirs on any bytes, read as the pictures folder is found.
//
// Whatever the file holds, the folder is an absolute path without a NUL: the file's own (one of
// its quoted values, under the home when it starts with $HOME/) or ~/Pictures; the file is read
// as data, so nothing in it is run or expanded but $HOME at the start of a value. A file past the
// bound is not read at all.

#include <string>

#include "fuzz/fuzz_kit.h"
#include "platform/files/user_folders.h"

namespace {

using namespace ka::fuzz;

const std::string kHome = "/home/player";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Scratch dir("user-dirs");
  const std::string_view text = asText(data, size);
  writeFile(dir / "user-dirs.dirs", text);
  const std::string config = dir.path.string();
  const auto env = [&](const char* name) -> const char* {
    if (std::string_view(name) == "HOME") return kHome.c_str();
    if (std::string_view(name) == "XDG_CONFIG_HOME") return config.c_str();
    return nullptr;
  };
  const std::string folder = ka::userPicturesFolder(env).string();
  require(!folder.empty() && folder.front() == '/', "the pictures folder is absolute");
  require(folder.find('\0') == std::string::npos, "no NUL in the pictures folder");

  const std::string named = ka::userDirIn(text, "XDG_PICTURES_DIR", kHome);
  require(named.empty() || named.front() == '/', "a named folder is absolute");
  require(named.find('\0') == std::string::npos, "no NUL in a named folder");
  if (size > ka::kMaxUserDirsBytes || named.empty())
    require(folder == kHome + "/Pictures", "without a usable value, ~/Pictures");
  else
    require(folder == std::filesystem::path(named).lexically_normal().string(), "the file's value, its dots folded");
  // A value under the home came from "$HOME/..." in the file; any other from a quoted absolute path.
  if (!named.empty() && text.find("\"$HOME") == std::string_view::npos)
    require(named.rfind(kHome, 0) != 0 || text.find(kHome) != std::string_view::npos, "$HOME only as written");
  return 0;
}
