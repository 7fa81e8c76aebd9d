#pragma once
// Templates and scene builders: functions that build object trees in the world. Apart from
// world.h, so that a header can hold a template without the whole world.

#include <functional>

namespace ka {

class World;
class GameObject;

/// A template builds an object tree and returns its root.
using Template = std::function<GameObject&(World&)>;
/// A scene builder makes the scene's content.
using SceneBuilder = std::function<void(World&)>;

}  // namespace ka
