#include "menus/forever_canvas.h"

#include "menus/canvasforever.h"
#include "platform/engine/world.h"
#include "platform/ui/ui.h"

namespace ka::content {

GameObject& addForeverCanvas(World& e) {
  GameObject& o = e.create("canvas");
  o.setTag("canvas");
  o.add<UiRect>(Vec2{0, 0}).setAnchors({0, 0}, {1, 1});
  // Above every scene's own interface, so a notification reads over anything.
  o.get<UiRect>()->setSortOrder(100);
  o.add<canvasforever>();
  return o;
}

}  // namespace ka::content
