#pragma once
// The twelve fighter templates: six characters, each as a red (left) and a blue (right) fighter.

#include "core/side.h"
#include "platform/engine/template.h"

namespace ka::content {

enum class Character { StreetBoxer, Footballer, Girl, LatinaGirl, Santa, Brazilian };

/// A fighter template: a root tagged "Left" or "Right" holding the body, the head, two arms with
/// their hands and the leg, with every behaviour of the rig on its part.
Template fighterTemplate(Character c, Side corner);
/// The character's name as players see it.
const char* characterName(Character c);
/// The character's trait as players see it beside the name: "HEAVY", "QUICK HOP", ...
const char* characterTrait(Character c);

/// Scene values of the rig, shared by every character (see fighters.cpp for why each is what it is).
struct RigNumbers {
  float gravity;
  float handMotorTorque, handMaxTorque;
  float armMotorTorque, armMaxTorque;
  float returnTorque;
  float jumpX, jumpY;
  float headJumpX, headJumpY;
  float groundCheckRadius;
  float limitTorque;
  /// How fast an arm let go from a punch is drawn back into its guard, degrees a second.
  float armReturn;
};
const RigNumbers& rigNumbers();

}  // namespace ka::content
