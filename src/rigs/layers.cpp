#include "rigs/layers.h"

namespace ka::content::layers {

void applyMatchTable(PhysicsWorld& physics) {
  const int red[] = {kRedBody, kRedHead, kRedFist, kRedLimb, kRedFoot};
  const int blue[] = {kBlueBody, kBlueHead, kBlueFist, kBlueLimb, kBlueFoot};
  for (int a = 0; a < 32; ++a)
    for (int b = a; b < 32; ++b) physics.setLayersCollide(a, b, false);
  for (int l : {kRedBody, kRedHead, kRedFist, kBlueBody, kBlueHead, kBlueFist}) physics.setLayersCollide(kGround, l, true);
  for (int r : red)
    for (int b : blue)
      if (r != kRedLimb && b != kBlueLimb) physics.setLayersCollide(r, b, true);
  // Props of the scene on the default layer still rest on the floor.
  physics.setLayersCollide(0, kGround, true);
  physics.setLayersCollide(0, 0, true);
}

}  // namespace ka::content::layers
