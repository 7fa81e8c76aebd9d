#pragma once
// The tags the rigs give each fighter's body and head, by side, and a look-up of both fighters'
// that keeps its answers: what behaviours of every layer ask of the fighters each frame.

#include "core/side.h"
#include "platform/engine/world.h"

namespace ka {

constexpr const char* bodyTag(Side s) { return s == Side::Red ? "LeftBody" : "RightBody"; }
constexpr const char* headTag(Side s) { return s == Side::Red ? "LeftBoxerHead" : "RightBoxerHead"; }

/// Both fighters' bodies, or both heads, each looked up by its tag and kept (see TagLookup):
/// `FighterLookup bodies{bodyTag}; bodies.in(world, Side::Red)`.
class FighterLookup {
 public:
  explicit FighterLookup(const char* (*tag)(Side)) : red_(tag(Side::Red)), blue_(tag(Side::Blue)) {}
  GameObject* in(const World& world, Side side) { return (side == Side::Red ? red_ : blue_).in(world); }

 private:
  TagLookup red_, blue_;
};

}  // namespace ka
