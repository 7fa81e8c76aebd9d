#pragma once
// The seam's own diagnostic scene, "Testbed".

#include "platform/object.h"

namespace ka::content {

void buildTestbed(Engine& engine);

}  // namespace ka::content
