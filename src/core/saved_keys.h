#pragma once
// The keys of the saved store, and the two kinds of value written under them.

#include <string>

#include "platform/files/store.h"

namespace ka::keys {

inline constexpr const char* GamePlays = "GamePlays";
inline constexpr const char* GameWins = "GameWins";
inline constexpr const char* Punches = "Punches";
inline constexpr const char* GameEqual = "GameEqual";
inline constexpr const char* ZeroZeroEqual = "ZeroZeroEqual";
inline constexpr const char* FirstPunch = "FirstPunch";
inline constexpr const char* GotLookingAch = "GotLookingAch";
inline constexpr const char* AchKing = "AchKing";
/// The computer's level, 0 easy, 1 normal, 2 hard (the menu's last choice).
inline constexpr const char* ComputerLevel = "ComputerLevel";
/// A short vibration on a scoring hit and a win: 1 on (the default), 0 off.
inline constexpr const char* Haptics = "Haptics";
/// A calmer picture, no jolt and no flash on a hit: 1 on, 0 off (missing: as the browser prefers).
inline constexpr const char* ReducedMotion = "ReducedMotion";
/// The first-match guide has been shown (or skipped) once: 1.
inline constexpr const char* GuideSeen = "GuideSeen";

/// The earned flag of an achievement: its id in decimal, "0" to "20".
inline std::string achievement(int id) { return std::to_string(id); }
/// The character N has stood as the blue fighter: "1Boxer" to "6Boxer".
inline std::string boxer(int n) { return std::to_string(n) + "Boxer"; }

/// Counters grow by one, as an addition: another copy of the game counting on the same folder
/// meanwhile keeps its own count too. A store edited by hand can hold the largest value already;
/// the counter then stays there rather than wrap to a negative count.
inline void raiseCounter(SavedStore& store, const std::string& key) { store.add(key, 1); }
/// Flags are only ever set to 1.
inline void setFlag(SavedStore& store, const std::string& key) { store.set(key, 1); }

}  // namespace ka::keys
