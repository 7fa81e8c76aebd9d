#pragma once
// How the match scene was come into this time: a new match, the next round of a real match, or a
// position reset within a match. The match set-up tells them apart from the game state before the
// modes consume the reload request; what keeps something for a whole match (the stats, the
// instant replay) reads it here. It is no game state variable: no rule of the match reads it,
// and the trace does not list it.

namespace ka {

enum class MatchEntry { NewMatch, NextRound, PositionReset };

/// The last entry the match set-up told; a new match before any.
MatchEntry matchEntry();
void setMatchEntry(MatchEntry entry);

}  // namespace ka
