#pragma once
// The menu's page machine: which page's controls are on screen follows the menu's four page
// flags; the page coming in slides into place while the camera glides.

#include "platform/engine/anim.h"
#include "platform/engine/object.h"

namespace ka::content {

struct MenuPages {
  GameObject* main = nullptr;
  GameObject* gameSelect = nullptr;
  GameObject* modeSelect = nullptr;
  GameObject* characterSelect = nullptr;
  GameObject* achievements = nullptr;
};

/// The page whose flag is up (the main page when none is).
GameObject* currentPage(const Animator& flags, const MenuPages& pages);
/// The animation of the menu's object: shows the current page at once, sliding it in from the
/// side over a quarter of a second, and hides every other page.
Animator::Step pageAnimation(MenuPages pages);

}  // namespace ka::content
