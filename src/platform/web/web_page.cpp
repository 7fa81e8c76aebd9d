#include "platform/web/web_page.h"

#include "platform/files/log.h"

#include <algorithm>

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

void PhoneHaptics::pulse(int milliseconds, float strength) {
  // A phone's motor has one strength: a weaker pulse is a shorter one.
  const int ms = std::max(1, int(float(milliseconds) * std::clamp(strength, 0.2f, 1.0f)));
  EM_ASM(
      {
        if (navigator.vibrate) navigator.vibrate($0);
      },
      ms);
}

bool prefersReducedMotion() {
  return EM_ASM_INT({
           return window.matchMedia && window.matchMedia("(prefers-reduced-motion: reduce)").matches ? 1 : 0;
         }) != 0;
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
void PhoneHaptics::pulse(int, float) {}
bool prefersReducedMotion() { return false; }
#endif

}  // namespace ka::page
