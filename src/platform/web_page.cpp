#include "platform/web_page.h"

#include "platform/log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace ka::page {

#ifdef __EMSCRIPTEN__
bool inBrowser() { return true; }

void show(const std::string& elementId, const std::string& text) {
  EM_ASM(
      {
        const el = document.getElementById(UTF8ToString($0));
        if (el) el.textContent = UTF8ToString($1);
      },
      elementId.c_str(), text.c_str());
}

void writeStoreSoon() {
  EM_ASM({
    if (Module.writeStore) Module.writeStore();
  });
}

bool TabBrowser::open(const std::string& url) {
  if (const std::string why = XdgOpenBrowser::refusal(url); !why.empty()) {
    Log::diag("not opening " + url + ": " + why);
    return false;
  }
  EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, url.c_str());
  return true;
}
#else
bool inBrowser() { return false; }
void show(const std::string&, const std::string&) {}
void writeStoreSoon() {}
bool TabBrowser::open(const std::string&) { return false; }
#endif

}  // namespace ka::page
