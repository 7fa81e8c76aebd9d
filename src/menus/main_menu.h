#pragma once
// The first scene of the app, "MainMenu".

#include "platform/object.h"

namespace ka::content {

void buildMainMenu(Engine& engine);

}  // namespace ka::content
