#include "rigs/traits.h"

namespace ka::content {

namespace rig {

// Tuned with bench/levels.py --character-bots (both sides the Normal or the Hard bot, every
// pairing): each character's share of its matches stays between about 40% and 57% in every mode
// (a draw counts as no win, and kick mode has many). A trait is felt in a match, not decided by
// it: a longer hop forwards, above all, carries a fighter onto the other's fists.
const Trait& traitOf(Character c) {
  static const Trait traits[] = {
      // Street Boxer: heavier gloves land harder.
      {.caption = "HARD PUNCHER", .gloveDensity = 1.2f},
      // Footballer: a longer hop forwards closes the distance sooner.
      {.caption = "QUICK HOP", .jumpX = 1.15f},
      // Girl: stands back up sooner after a hit.
      {.caption = "FAST RECOVERY", .returnTorque = 1.3f},
      // Latina Girl: a higher hop, fists and feet come down from above.
      {.caption = "HIGH HOP", .jumpX = 1.1f, .jumpY = 1.03f},
      // Santa: heavier, harder to knock over, and a little slower to rise.
      {.caption = "HEAVY", .bodyDensity = 1.08f, .returnTorque = 1.0f},
      // Brazilian: the rocking after a hit dies down at once.
      {.caption = "STEADY", .angularDamping = 10},
  };
  return traits[int(c)];
}

}  // namespace rig

const char* characterTrait(Character c) { return rig::traitOf(c).caption; }

}  // namespace ka::content
