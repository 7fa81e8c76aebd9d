#pragma once
// How well the computer opponent fights: the level a one-player game is played at.

#include <optional>
#include <string_view>

namespace ka {

/// Normal is the opponent as it always was, and the default. The stored and traced numbers are
/// the enum's values.
enum class ComputerLevel { Easy = 0, Normal = 1, Hard = 2 };

inline constexpr ComputerLevel kComputerLevels[] = {ComputerLevel::Easy, ComputerLevel::Normal, ComputerLevel::Hard};

/// "easy", "normal" or "hard": the names of the command line and of the menu's controls.
const char* levelName(ComputerLevel level);
/// What the match screen and the menu show: "EASY", "NORMAL", "HARD".
const char* levelCaption(ComputerLevel level);
std::optional<ComputerLevel> parseComputerLevel(std::string_view name);
/// A stored number as a level; anything that is not one of the three reads as Normal.
ComputerLevel levelFromStored(int stored);

}  // namespace ka
