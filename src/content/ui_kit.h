#pragma once
// Interface pieces the scenes are built from: panels, labels and buttons with the game's look.

#include <string>

#include "platform/engine.h"

namespace ka::content {

struct ButtonLook {
  Color top = Color::hex(0xffd54a);
  Color bottom = Color::hex(0xf29a1d);
  Color text = Color::hex(0x3a1d00);
  float textSize = 34;
  float corner = 18;
};

/// A UI element: an object with a rectangle, under `parent` (or a root).
GameObject& element(Engine& e, GameObject* parent, std::string name, Vec2 size, Vec2 anchor, Vec2 position);
/// A label element; the object's name is the label's name in the trace.
GameObject& label(Engine& e, GameObject* parent, std::string name, std::string text, Vec2 size, Vec2 anchor,
                  Vec2 position, LabelStyle style = {});
/// A named control with a rounded, shaded face and a caption.
GameObject& button(Engine& e, GameObject* parent, std::string name, std::string caption, Vec2 size, Vec2 anchor,
                   Vec2 position, ButtonLook look = {});

}  // namespace ka::content
