#pragma once
// The app's page in the store, which the rate prompt opens. settings.txt may move it.

#include <string>

namespace ka {

struct StorePage {
  std::string host = "play.google.com";
  std::string app = "com.knockabout.game";
  /// https://HOST/store/apps/details?id=APP
  std::string address() const { return "https://" + host + "/store/apps/details?id=" + app; }
};

}  // namespace ka
