#include "rigs/traits.h"

namespace ka::content {

namespace rig {

// Measured with bench/levels.py --characters: with the same rhythm on both sides, no pairing may
// win more than 12 of 20 matches for either side in any mode.
const Trait& traitOf(Character c) {
  static const Trait traits[] = {
      // Street Boxer: heavier gloves land harder.
      {"HARD PUNCHER", 1, 1.3f},
      // Footballer: a longer hop forwards closes the distance sooner.
      {"QUICK HOP", 1, 1, 1, 1.3f, 1},
      // Girl: stands back up sooner after a hit.
      {"FAST RECOVERY", 1, 1, 1.6f},
      // Latina Girl: a higher hop, fists and feet come down from above.
      {"HIGH HOP", 1, 1, 1, 1, 1.1f},
      // Santa: heavier, harder to knock over, and a little slower to rise.
      {"HEAVY", 1.2f, 1, 1.2f},
      // Brazilian: the rocking after a hit dies down at once.
      {"STEADY", 1, 1, 1, 1, 1, 11},
  };
  return traits[int(c)];
}

}  // namespace rig

const char* characterTrait(Character c) { return rig::traitOf(c).caption; }

}  // namespace ka::content
