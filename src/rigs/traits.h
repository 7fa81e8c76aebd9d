#pragma once
// What sets each character apart in the fight: a trait a player can feel and name, made of the
// body values the rig leaves to each character (weight, righting torque, hop, glove weight,
// rocking). The limbs' own numbers (speeds, torques, angles) are the same for everyone.

#include "rigs/fighters.h"

namespace ka::content::rig {

struct Trait {
  const char* caption;       ///< shown beside the name: "HEAVY"
  float bodyDensity = 1;     ///< times the rig's body density: heavier is harder to knock over, hops lower
  float gloveDensity = 1;    ///< times the glove density: heavier gloves knock harder
  float returnTorque = 1;    ///< times the righting torque: stands back up sooner
  float jumpX = 1;           ///< times the hop's push forwards
  float jumpY = 1;           ///< times the hop's push up
  float angularDamping = 9;  ///< how quickly the body's rocking dies down
};

const Trait& traitOf(Character c);

}  // namespace ka::content::rig
