#pragma once
// Templates and scene builders: functions that build object trees. Apart from engine.h, so that a
// header can hold a template without the whole engine.

#include <functional>

namespace ka {

class Engine;
class GameObject;

/// A template builds an object tree and returns its root.
using Template = std::function<GameObject&(Engine&)>;
/// A scene builder makes the scene's content.
using SceneBuilder = std::function<void(Engine&)>;

}  // namespace ka
