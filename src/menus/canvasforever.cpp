#include "menus/canvasforever.h"

#include "platform/engine/world.h"

namespace ka {

void canvasforever::onCreate() {
  engine().keepAcrossLoads(gameObject());
  if (engine().count<canvasforever>() > 1) engine().destroy(gameObject());
}

}  // namespace ka
