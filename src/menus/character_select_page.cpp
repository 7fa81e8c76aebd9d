#include "menus/character_select_page.h"

#include "art/ui_kit.h"
#include "platform/world.h"

namespace ka::content {

GameObject& buildCharacterSelectPage(World& e, GameObject& canvas, const CharacterPreviews&,
                                     std::function<void()> fight) {
  GameObject& page = group(e, &canvas, "character-select-page");
  GameObject& b = button(e, &page, "fight", "FIGHT!", {360, 130}, {0.5f, 0}, {0, 110}, kGoldButton);
  b.get<Button>()->onClick(std::move(fight));
  return page;
}

}  // namespace ka::content
