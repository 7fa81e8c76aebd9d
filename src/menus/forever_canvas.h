#pragma once
// Makes the forever canvas: the interface root that survives scene loads, so notifications can
// outlive the scene they appeared in. Every scene makes one; the behaviour on it (canvasforever.h)
// keeps the first of the run and drops the rest.

#include "platform/engine/object.h"

namespace ka::content {

/// The interface root tagged "canvas" that notifications hang on, above every scene's own interface.
GameObject& addForeverCanvas(World& e);

}  // namespace ka::content
