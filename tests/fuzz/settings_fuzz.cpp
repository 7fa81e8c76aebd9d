// settings.txt on any text, and the store page address the rate prompt opens from it.
//
// The check on store.host and store.app exists so that a settings file can move the page within
// the store's address and nowhere else: whatever the file says, the address keeps the host it
// names as its whole authority (no user, no port, no path of its own), keeps its one id in the
// query, and is one the browser opener takes.

#include <string>

#include "app/settings.h"
#include "fuzz/fuzz_kit.h"
#include "platform/web/browser.h"

namespace {

using namespace ka::fuzz;

bool onlyOf(std::string_view s, std::string_view extra) {
  for (const char c : s) {
    const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!alnum && extra.find(c) == std::string_view::npos) return false;
  }
  return true;
}

/// The address read the way a browser splits it, independently of how it was made.
void checkAddress(const ka::app::StorePage& page) {
  const std::string address = page.address();
  require(ka::XdgOpenBrowser::refusal(address).empty(), "the opener must take the store address");
  const std::string scheme = "https://";
  require(address.rfind(scheme, 0) == 0, "the address must stay https");
  const size_t hostEnd = address.find_first_of("/?#\\", scheme.size());
  require(hostEnd != std::string::npos, "the address must have a path");
  const std::string authority = address.substr(scheme.size(), hostEnd - scheme.size());
  require(authority == page.host, "the host must be the address's whole authority");
  require(authority.find_first_of("@:%[]") == std::string::npos, "no user, port or escape in the host");
  require(!authority.empty() && authority.front() != '.' && authority.front() != '-',
          "the host must start with a letter or digit");
  require(onlyOf(authority, ".-"), "the host must be letters, digits, dots and dashes");

  const std::string rest = address.substr(hostEnd);
  const std::string path = "/store/apps/details?id=";
  require(rest.rfind(path, 0) == 0, "the path and query must be the store's");
  const std::string id = rest.substr(path.size());
  require(id == page.app && !id.empty(), "the id must be the app setting");
  require(onlyOf(id, "._"), "the id must be letters, digits, dots and underscores");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Scratch dir("settings");
  const std::string_view text = asText(data, size);
  writeFile(dir / "settings.txt", text);
  const ka::app::Settings settings = ka::app::loadSettings(dir.path);
  checkAddress(settings.store);

  // A value that is not the default came from the file.
  const ka::app::StorePage defaults;
  if (settings.store.host != defaults.host)
    require(text.find(settings.store.host) != std::string_view::npos, "a host must come from the file");
  if (settings.store.app != defaults.app)
    require(text.find(settings.store.app) != std::string_view::npos, "an app id must come from the file");
  return 0;
}
