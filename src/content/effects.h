#pragma once
// Effects the fighters spawn.

#include "platform/engine.h"

namespace ka::content {

/// The burst a landed fist or foot shows, with the "enableEffect" animation flag and its sound.
Template burstTemplate();

}  // namespace ka::content
