#pragma once
// What the game asks of the page it runs in, in the browser build; elsewhere these do nothing.

#include <string>

#include "platform/web/browser.h"
#include "platform/web/haptics.h"

namespace ka::page {

/// True in the browser build.
bool inBrowser();
/// Puts `text` into the page element with this id (the trace line of a scripted run).
void show(const std::string& elementId, const std::string& text);
/// Asks the page to write the saved store: it takes the page's lock on the store (the Web Locks
/// API, shared by every tab of the site), reads IndexedDB again into the store's folder, calls
/// writeStoreNow(), and copies the folder back to IndexedDB before it lets go. Returns at once.
void writeStoreSoon();

/// The phone's own vibration (navigator.vibrate), where the browser offers it.
class PhoneHaptics : public Haptics {
 public:
  void pulse(int milliseconds, float strength) override;
};

/// Whether the player has asked the browser for less motion (prefers-reduced-motion); false
/// outside the browser.
bool prefersReducedMotion();

/// Opens web addresses in a new tab of the page's browser, with the same checks as the desktop's
/// opener.
class TabBrowser : public Browser {
 public:
  bool open(const std::string& url) override;
};

}  // namespace ka::page
