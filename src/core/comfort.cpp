#include "core/comfort.h"

#include "core/saved_keys.h"
#include "platform/web/web_page.h"

namespace ka::state {

void loadComfort(const SavedStore& store) {
  Comfort::haptics = store.get(keys::Haptics, 1) != 0;
  Comfort::reducedMotion = store.get(keys::ReducedMotion, page::prefersReducedMotion() ? 1 : 0) != 0;
}

void setHaptics(SavedStore& store, bool on) {
  Comfort::haptics = on;
  store.set(keys::Haptics, on ? 1 : 0);
}

void setReducedMotion(SavedStore& store, bool on) {
  Comfort::reducedMotion = on;
  store.set(keys::ReducedMotion, on ? 1 : 0);
}

}  // namespace ka::state
