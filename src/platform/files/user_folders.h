#pragma once
// The player's own folders, as the desktop names them.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace ka {

/// Reads an environment variable: nullptr when unset.
using EnvironmentReader = std::function<const char*(const char*)>;

/// Where the player keeps pictures: XDG_PICTURES_DIR as the user's dirs file
/// ($XDG_CONFIG_HOME/user-dirs.dirs, else ~/.config/user-dirs.dirs) names it, else ~/Pictures.
/// The file is read as data, never run: a value is a quoted path, absolute or starting with
/// "$HOME/"; anything else in it is passed over. Empty when there is no home to start from.
std::filesystem::path userPicturesFolder(const EnvironmentReader& env);

/// The same, from this process's environment.
std::filesystem::path userPicturesFolder();

/// The user's dirs file is a dozen short lines; anything larger than this is no such file.
inline constexpr size_t kMaxUserDirsBytes = 64 << 10;
/// The value of `key` in a user-dirs file's text: `KEY="$HOME/rest"` or `KEY="/absolute"`, the
/// last such line winning as it does for the desktop's own reader; empty when none is usable (a
/// value holding a NUL is not).
std::string userDirIn(std::string_view text, std::string_view key, const std::string& home);

/// `text` with the home folder written as "~" wherever a path starts with it, for showing on a
/// small screen.
std::string homeShortened(const std::string& text, const EnvironmentReader& env);
/// The same, with this process's home.
std::string homeShortened(const std::string& text);

}  // namespace ka
