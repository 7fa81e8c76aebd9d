#pragma once
// The menu's still figures of the fighters: each character as the match shows it, standing in
// its guard, with nothing that moves or collides. The menu numbers them as the match set-up does.

#include <array>
#include <string>

#include "core/side.h"
#include "platform/engine/template.h"
#include "rigs/fighters.h"

namespace ka::content {

/// A still figure of the fighter template of the same character and corner: the rig's art in the
/// pose it is built in, the root tagged "Left" for red or "Right" for blue and named as the
/// fighter's root is. Feet on y = 0 of the root.
Template previewTemplate(Character c, Side corner);

/// The character that each corner's id 1 to 6 spawns in a match (index 0 is id 1). The two
/// corners number them differently; the match set-up's table is the rule.
const std::array<Character, 6>& charactersById(Side corner);

/// A menu's previews by id, filled for any set with the fields `left`, `right` (templates) and
/// `names`, `rightNames` (the red and the blue corner's names). A template, so that the rig need
/// not know the menu that shows it.
template <class Previews>
Previews previewsById() {
  Previews p;
  for (size_t i = 0; i < 6; ++i) {
    const Character red = charactersById(Side::Red)[i], blue = charactersById(Side::Blue)[i];
    p.left[i] = previewTemplate(red, Side::Red);
    p.right[i] = previewTemplate(blue, Side::Blue);
    p.names[i] = characterName(red);
    p.rightNames[i] = characterName(blue);
    p.traits[i] = characterTrait(red);
    p.rightTraits[i] = characterTrait(blue);
  }
  return p;
}

}  // namespace ka::content
