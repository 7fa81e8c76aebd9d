/*
 * Builds interface objects in layers: element makes an object with a rectangle, label adds text to
 * one, and button adds a shaded panel, a Button and a child element for its caption. The returned
 * reference is to the outer object, so callers reach a button's caption through its child.
 */
#include "content/ui_kit.h"

namespace ka::content {

GameObject& element(Engine& e, GameObject* parent, std::string name, Vec2 size, Vec2 anchor, Vec2 position) {
  GameObject& o = e.create(std::move(name), parent);
  o.add<UiRect>(size, anchor);
  o.transform().setLocalPosition(position);
  return o;
}

GameObject& label(Engine& e, GameObject* parent, std::string name, std::string text, Vec2 size, Vec2 anchor,
                  Vec2 position, LabelStyle style) {
  GameObject& o = element(e, parent, std::move(name), size, anchor, position);
  o.add<Label>(std::move(text), style);
  return o;
}

GameObject& button(Engine& e, GameObject* parent, std::string name, std::string caption, Vec2 size, Vec2 anchor,
                   Vec2 position, ButtonLook look) {
  // The name is copied here, not moved, because the caption's name is built from it below.
  GameObject& o = element(e, parent, name, size, anchor, position);
  PanelStyle face;
  face.top = look.top;
  face.bottom = look.bottom;
  face.cornerRadius = look.corner;
  face.outline = look.bottom.shade(-0.45f);
  face.outlineWidth = 3;
  face.shadow = Color(0, 0, 0, 0.35f);
  o.add<UiPanel>(face);
  o.add<Button>();
  LabelStyle text;
  text.size = look.textSize;
  text.color = look.text;
  text.outline = Color(1, 1, 1, 0.35f);
  text.outlineWidth = 1;
  GameObject& cap = element(e, &o, name + "-caption", {0, 0}, {0.5f, 0.5f}, {0, 0});
  cap.get<UiRect>()->setAnchors({0, 0}, {1, 1});
  cap.add<Label>(std::move(caption), text);
  return o;
}

}  // namespace ka::content
