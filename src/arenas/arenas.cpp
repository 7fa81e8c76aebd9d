// The four arenas behind the fighters: a forest at dusk, a city at night, a snowfield and a beach.
// Each is one object with three layers of shapes, far layers first; the match set-up shows one.

#include "arenas/arenas.h"

#include "arenas/arena_kit.h"
#include "platform/engine/world.h"

namespace ka::content {

namespace {

struct ArenaEntry {
  const char* far;
  const char* mid;
  const char* floor;
  void (*paint)(const arenas::ArenaLayers&);
};

const ArenaEntry& entryOf(ArenaKind kind) {
  static const ArenaEntry entries[] = {
      {"forest-sky", "forest-trees", "forest-floor", arenas::paintForest},
      {"city-sky", "city-towers", "city-street", arenas::paintCity},
      {"snow-sky", "snow-pines", "snow-ground", arenas::paintSnow},
      {"beach-sky", "beach-palms", "beach-sand", arenas::paintBeach},
  };
  return entries[int(kind)];
}

Shape& layer(World& e, GameObject& root, const char* name, float z, int order) {
  GameObject& o = e.create(name, &root);
  o.transform().setLocalPosition(Vec3{0, 0, z});
  Shape& s = o.add<Shape>();
  s.setSortOrder(order);
  return s;
}

}  // namespace

GameObject& buildArena(World& e, ArenaKind kind, const char* name) {
  const ArenaEntry& entry = entryOf(kind);
  GameObject& root = e.create(name);
  Shape& far = layer(e, root, entry.far, 30, -100);
  Shape& mid = layer(e, root, entry.mid, 20, -90);
  Shape& floor = layer(e, root, entry.floor, 10, -80);
  entry.paint({far, mid, floor});
  return root;
}

}  // namespace ka::content
