#pragma once
// The main page's two fighters squaring up under the title: the menu's own previews of the last
// chosen pair (the first two on a first start), standing on a small ring of their own in the
// sky of the main page, shown only while it is.

#include "menus/character_select_page.h"
#include "platform/engine/object.h"

namespace ka::content {

void buildMainStage(World& e, GameObject& mainPage, const CharacterPreviews& previews);

}  // namespace ka::content
