#pragma once
// The character select page: a preview of each side's character, two arrows a side, the fight.

#include <array>
#include <functional>
#include <string>

#include "platform/engine/object.h"
#include "platform/engine/template.h"

namespace ka::content {

/// The twelve previews, by character id 1 to 6 (index 0 is id 1), and the characters' names. The
/// two corners number the characters differently, so each has its own names: `names` the red
/// corner's, `rightNames` the blue corner's.
struct CharacterPreviews {
  std::array<Template, 6> left, right;
  std::array<std::string, 6> names;
  std::array<std::string, 6> rightNames;
  /// What sets each character apart, shown under its name: "HEAVY", "QUICK HOP", ...
  std::array<std::string, 6> traits;
  std::array<std::string, 6> rightTraits;
};

/// Builds the page under `canvas` and returns its root, a stretched element named
/// "character-select-page". `fight` starts the match. The choice itself, the previews' markers
/// and what keeps them fitted to the screen are world objects of their own, so the choice holds
/// while other pages are on show.
GameObject& buildCharacterSelectPage(World& e, GameObject& canvas, const CharacterPreviews& previews,
                                     std::function<void()> fight);

}  // namespace ka::content
