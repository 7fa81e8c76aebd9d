#pragma once
// The first scene of the app, "MainMenu": five pages on one tall strip of the scene, the settings
// and info panels.

#include "menus/character_select_page.h"
#include "platform/engine/object.h"

namespace ka::content {

/// What the menu shows that is made elsewhere: the fighters' previews come from the rig.
struct MenuArt {
  CharacterPreviews previews;
};

void buildMainMenu(World& engine, const MenuArt& art);

}  // namespace ka::content
