#pragma once
// The effect the fighters spawn where a fist or a foot lands.

#include "platform/engine/template.h"

namespace ka::content {

/// The burst a landed fist or foot shows, with the "enableEffect" animation flag and its sound.
Template burstTemplate();

}  // namespace ka::content
