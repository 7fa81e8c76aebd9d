#include "menus/menu_pages.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/ui/ui.h"

namespace ka::content {

GameObject* currentPage(const Animator& flags, const MenuPages& pages) {
  if (flags.getBool("GameSelect")) return pages.gameSelect;
  if (flags.getBool("ModeSelect")) return pages.modeSelect;
  if (flags.getBool("CharacterSelect")) return pages.characterSelect;
  if (flags.getBool("AchSelect")) return pages.achievements;
  return pages.main;
}

Animator::Step pageAnimation(MenuPages pages) {
  constexpr float kSlide = 0.25f;  // seconds
  constexpr float kFrom = 900;     // reference units to the right
  GameObject* shown = nullptr;
  float slid = 1;
  bool placed = false;
  return [pages, shown, slid, placed](Animator& a, float dt) mutable {
    GameObject* now = currentPage(a, pages);
    if (now != shown) {
      // The first page of a fresh scene stands at once; later ones slide in.
      slid = shown ? 0 : 1;
      shown = now;
      placed = false;
    }
    for (GameObject* p : {pages.main, pages.gameSelect, pages.modeSelect, pages.characterSelect, pages.achievements})
      if (p) p->setActive(p == shown);
    if (!shown || placed) return;
    slid = std::min(1.0f, slid + dt / kSlide);
    const float ease = 1 - (1 - slid) * (1 - slid) * (1 - slid);
    shown->transform().setLocalPosition(Vec2{(1 - ease) * kFrom, 0});
    placed = slid >= 1;  // in place: nothing to move until the next page comes
  };
}

}  // namespace ka::content
