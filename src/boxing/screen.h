#pragma once
// The match screen's parts, one file each. buildMatchScreen builds them in a fixed order: the
// order in which objects are made is the order in which their behaviours run.

#include "art/ui_kit.h"
#include "core/side.h"
#include "match/hud_controller.h"
#include "platform/engine/template.h"

namespace ka::content {

/// Where a side's own sounds are heard: red toward the left speaker, blue toward the right, both
/// still in both (a phone held at arm's length has its speakers close together).
constexpr float sidePan(Side s) { return s == Side::Red ? -0.5f : 0.5f; }

class ScoreReadout;

/// The punch pads, and the red and blue punch controls they press.
void buildPunchControls(World& e, GameObject& ui, HUDController& hud);
/// Crazy and kick mode: the clock and the points.
void buildTimedHud(World& e, GameObject& ui, HUDController& hud);
/// Real mode: lives, round wins, round labels, stamina bars.
void buildRealHud(World& e, GameObject& ui, HUDController& hud);
/// Pause and slow motion, a pair for each kind of match.
void buildPauseButtons(World& e, GameObject& ui, HUDController& hud);
/// The referee and his count.
void buildReferee(World& e, GameObject& ui, HUDController& hud);
/// The three winner screens and the timed result label; the cheer's confetti.
void buildWinnerScreens(World& e, GameObject& ui, HUDController& hud, ScoreReadout& readout);
/// The pause panel.
void buildPausePanel(World& e, GameObject& ui, HUDController& hud, ScoreReadout& readout);
/// Help, the about note and the rate prompt.
void buildInfoPanels(World& e, GameObject& ui, HUDController& hud);
/// The match stats and their panel (hidden; the winner screens' STATS shows it).
GameObject& buildStatsPanel(World& e, GameObject& ui);
/// The instant replay and its screen; the match's interface is put away while it runs.
void buildReplay(World& e, GameObject& matchInterface);

/// The whole match screen, on top of the world.
void buildMatchScreen(World& e, HUDController& hud);

}  // namespace ka::content
