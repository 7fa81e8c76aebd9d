#pragma once
// The character select page: a preview of each side's character, two arrows a side, the fight.

#include <array>
#include <functional>
#include <string>

#include "platform/object.h"
#include "platform/template.h"

namespace ka::content {

/// The twelve previews, by character id 1 to 6 (index 0 is id 1), and the characters' names.
struct CharacterPreviews {
  std::array<Template, 6> left, right;
  std::array<std::string, 6> names;
};

/// Builds the page under `canvas` and returns its root, a stretched element named
/// "character-select-page". `fight` starts the match.
GameObject& buildCharacterSelectPage(World& e, GameObject& canvas, const CharacterPreviews& previews,
                                     std::function<void()> fight);

}  // namespace ka::content
