#pragma once
// Settings a player or a distributor may change without a rebuild: settings.txt in the save
// folder, one "key = value" a line, '#' for comments. Unknown keys are ignored.

#include <filesystem>
#include <string>

namespace ka::app {

/// The app's page in the store, which the rate prompt opens.
struct StorePage {
  std::string host = "play.google.com";
  std::string app = "com.knockabout.game";
  /// https://HOST/store/apps/details?id=APP
  std::string address() const { return "https://" + host + "/store/apps/details?id=" + app; }
};

struct Settings {
  /// The store page of the rate prompt.
  StorePage store;
};

/// Reads the folder's settings.txt, if any. A value that could change what the address points to
/// (anything but letters, digits, dots and dashes in the host; letters, digits, dots and
/// underscores in the app id) is refused with one diagnostic line and the default kept.
Settings loadSettings(const std::filesystem::path& folder);

}  // namespace ka::app
