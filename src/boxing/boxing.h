#pragma once
// The match scene, "Boxing".

#include <string>

#include "platform/engine/object.h"

namespace ka::content {

/// The match scene; `storePage` is the address the rate prompt opens.
void buildBoxing(World& e, const std::string& storePage);

}  // namespace ka::content
