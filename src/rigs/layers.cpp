#include "rigs/layers.h"

#include <array>

namespace ka::content::layers {

void applyMatchTable(PhysicsWorld& physics) {
  const int red[] = {kRedBody, kRedHead, kRedFist, kRedLimb, kRedFoot, kRedGuard};
  const int blue[] = {kBlueBody, kBlueHead, kBlueFist, kBlueLimb, kBlueFoot, kBlueGuard};
  for (int a = 0; a < 32; ++a)
    for (int b = a; b < 32; ++b) physics.setLayersCollide(a, b, false);
  for (int l : {kRedBody, kRedHead, kRedFist, kRedGuard, kBlueBody, kBlueHead, kBlueFist, kBlueGuard})
    physics.setLayersCollide(kGround, l, true);
  for (int r : red)
    for (int b : blue)
      if (r != kRedLimb && b != kBlueLimb) physics.setLayersCollide(r, b, true);
  physics.setLayersCollide(kRedFist, kBlueFist, false);
  physics.setLayersCollide(kRedGuard, kBlueGuard, false);
  // A kick at the body comes in under the gloves too.
  physics.setLayersCollide(kRedGuard, kBlueFoot, false);
  physics.setLayersCollide(kBlueGuard, kRedFoot, false);
  // A wide kick meets what a foot meets but the other's body, which it rises past to the head,
  // and it meets the raised guard, glove and forearm, that a kick at the body comes in under.
  for (auto [kick, foot, body, guard, block] : {std::array{kRedWideKick, kRedFoot, kBlueBody, kBlueGuard, kBlueBlock},
                                                std::array{kBlueWideKick, kBlueFoot, kRedBody, kRedGuard, kRedBlock}}) {
    for (int l = 0; l < 32; ++l) physics.setLayersCollide(kick, l, physics.layersCollide(foot, l));
    physics.setLayersCollide(kick, body, false);
    physics.setLayersCollide(kick, guard, true);
    physics.setLayersCollide(kick, block, true);
  }
  physics.setLayersCollide(kRedWideKick, kBlueWideKick, true);
  physics.setLayersCollide(kRedBlock, kBlueFist, true);
  physics.setLayersCollide(kBlueBlock, kRedFist, true);
  // Props of the scene on the default layer still rest on the floor.
  physics.setLayersCollide(0, kGround, true);
  physics.setLayersCollide(0, 0, true);
}

}  // namespace ka::content::layers
