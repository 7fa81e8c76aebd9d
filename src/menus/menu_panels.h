#pragma once
// The menu's two panels: settings (the sound and music switches) and info (how to play).

#include "menus/main_menu.h"
#include "platform/engine/object.h"

namespace ka::content {

void buildSettingsPanel(World& e, GameObject& canvas, MainMenu& menu);
void buildInfoPanel(World& e, GameObject& canvas, MainMenu& menu);

}  // namespace ka::content
