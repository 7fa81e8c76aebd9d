#pragma once
// The interface root that survives scene loads, so notifications can outlive the scene they
// appeared in. Every scene brings one; only the first of the run stays.

#include "platform/engine/object.h"

namespace ka::content {

/// The interface root tagged "canvas" that notifications hang on, above every scene's own interface.
GameObject& addForeverCanvas(World& e);

}  // namespace ka::content
