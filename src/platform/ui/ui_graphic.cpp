#include "platform/ui/ui_graphic.h"

#include <algorithm>

namespace ka {

void UiPanel::draw(Painter& p, Rect r, float s, Color tint) const {
  const float radius = std::min(style_.cornerRadius * s, std::min(r.w, r.h) / 2);
  if (style_.shadow.a > 0) {
    Rect sh = r;
    sh.x += style_.shadowOffset.x * s;
    sh.y -= style_.shadowOffset.y * s;
    paint::roundedRect(p, sh, radius, style_.shadow * Color(1, 1, 1, tint.a));
  }
  paint::roundedRectGradient(p, r, radius, style_.top * tint, style_.bottom * tint);
  if (style_.outlineWidth > 0 && style_.outline.a > 0)
    paint::roundedRectOutline(p, r, radius, style_.outlineWidth * s, style_.outline * Color(1, 1, 1, tint.a));
}

}  // namespace ka
