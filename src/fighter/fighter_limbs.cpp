#include "fighter/fighter_limbs.h"

#include "fighter/leg_controller.h"
#include "fighter/limb_controller.h"
#include "platform/engine/world.h"

namespace ka {

namespace {
template <class Hand, class BackHand, class Leg>
FighterLimbs limbPoints(const World& e) {
  FighterLimbs out;
  if (const Hand* h = e.find<Hand>()) out.fist = h->effectPoint.get();
  if (const BackHand* h = e.find<BackHand>()) out.backFist = h->effectPoint.get();
  if (const Leg* l = e.find<Leg>()) out.foot = l->effectPoint.get();
  return out;
}
}  // namespace

FighterLimbs limbsOf(const World& world, Side side) {
  return side == Side::Red ? limbPoints<HandController, BackHandController, LegController>(world)
                           : limbPoints<RHandController, RBackHandController, RLegController>(world);
}

}  // namespace ka
