#pragma once
// The game's palette: the colours that mean the same thing wherever they appear. Art that has a
// colour of its own (a character's skin, an arena's sky) keeps it where it is drawn.

#include "core/side.h"
#include "platform/draw/draw.h"

namespace ka::content::palette {

/// The outline of every shape and the shadow of every label.
inline constexpr Color kInk = Color::hex(0x15121a);
/// The ink of the gold achievement cards: a warm brown that reads on gold.
inline constexpr Color kCardInk = Color::hex(0x2a1600);
/// The two corners: trunks, gloves, points and lives.
inline constexpr Color kRedCorner = Color::hex(0xe0312b);
inline constexpr Color kBlueCorner = Color::hex(0x2f6fe0);
constexpr Color corner(Side s) { return s == Side::Red ? kRedCorner : kBlueCorner; }

/// The gold of the title and of the buttons that lead on.
inline constexpr Color kGold = Color::hex(0xffd54a);
/// Label texts: headings in gold, body text in a cool white.
inline constexpr Color kHeading = Color::hex(0xffe14a);
inline constexpr Color kText = Color::hex(0xe8ecf5);
inline constexpr Color kWhite = Color::hex(0xffffff);
/// The cream of waistbands, cuffs and boot laces.
inline constexpr Color kCream = Color::hex(0xf6f1e4);

}  // namespace ka::content::palette
