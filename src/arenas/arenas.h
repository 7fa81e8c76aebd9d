#pragma once
// The arena backgrounds of the match.

#include "platform/engine/object.h"

namespace ka::content {

enum class ArenaKind { Forest, City, Snow, Beach };

/// One arena: far sky, middle silhouettes, the floor's look. The floor's shape is the scene's.
GameObject& buildArena(World& e, ArenaKind kind, const char* name);

}  // namespace ka::content
