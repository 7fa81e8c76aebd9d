#pragma once
// The first scene of the app, "MainMenu".

#include "platform/object.h"

namespace ka::content {

void buildMainMenu(World& engine);

}  // namespace ka::content
