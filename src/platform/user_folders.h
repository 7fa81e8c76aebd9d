#pragma once
// The player's own folders, as the desktop names them.

#include <filesystem>
#include <functional>
#include <string>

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

/// `text` with the home folder written as "~" wherever a path starts with it, for showing on a
/// small screen.
std::string homeShortened(const std::string& text, const EnvironmentReader& env);
/// The same, with this process's home.
std::string homeShortened(const std::string& text);

}  // namespace ka
