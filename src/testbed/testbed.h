#pragma once
// The seam's own diagnostic scene, "Testbed".

#include "platform/engine/object.h"

namespace ka::content {

void buildTestbed(World& engine);

}  // namespace ka::content
