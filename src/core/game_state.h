#pragma once
// The game state: the process-wide variables through which the behaviours of both scenes talk.
//
// Each variable belongs to the class that owns its concept and is named `Class.field`. The
// statics live here, in a struct of the class's own name in `ka::state`, so that reading a flag
// never pulls in the behaviour that owns it: a sound effect reads
// `state::HUDController::enableSound` without knowing the match set-up. Each behaviour derives
// from its struct, so inside the game `HUDController::enableSound` names the same variable.
//
// Rules common to all of them: initial values hold at process start; no scene load resets any of
// them; every reset is explicit, in a hook of the behaviour that owns the variable or in a menu
// action. All reads and writes happen on the main thread.

#include <string>

#include "core/computer_level.h"
#include "core/side.h"
#include "platform/engine/object.h"
#include "platform/files/json.h"

namespace ka::state {

/// The achievement book's flags and the mode of the match.
struct ads {
  /// Crazy and kick mode (a timed match in points); false in real mode.
  static inline bool crazyMode = false;
  /// Kick mode: every punch also kicks, and kicks score.
  static inline bool kickBoxing = false;
  /// An achievement notification is on screen.
  static inline bool itIsAch = false;
  /// The next start of the match scene begins a new real-mode match.
  static inline bool resetRealModeScores = false;
  /// The blue fighter's scoring touches in the current timed match.
  static inline int PunchesPerGame = 0;
  /// 20 minus the earned achievements at the last king check; -1 once all 21 are earned.
  static inline int kingCounter = 0;
};

/// The match set-up's switches and choices.
struct HUDController {
  /// Sound effects play only while this is on. On at start, never saved.
  static inline bool enableSound = true;
  /// Music plays only while this is on.
  static inline bool enableMusic = true;
  /// Characters of the red and the blue fighter, 1 to 6.
  static inline int LeftCharacterId = 0;
  static inline int RightCharacterId = 0;
  /// One-player game: the computer drives the red fighter.
  static inline bool SetComputerAi = false;
  /// The arena of the current match, 1 to 5.
  static inline int levelId = 0;
  /// The pause menu is open and the game clock stopped.
  static inline bool paused = false;
  /// The reload request: the next start of the match scene resumes the same match (a position reset).
  static inline bool reloaded = false;
};

struct ComputerOpponent {
  /// The level of the computer in one-player games; kept in the saved store.
  static inline ComputerLevel level = ComputerLevel::Normal;
};

struct FirstMatchGuide {
  /// A person is there to read it: a window, no scripted input, no bot, no counted run.
  static inline bool allowed = false;
};

struct CharacterSelectMenu {
  /// A mode has just been chosen: the character page shows its two previews once.
  static inline bool characterSelectMenu = false;
};

struct MainMenuCamera {
  /// The height the menu camera glides towards, one per page.
  static inline float cameraY = 0;
};

struct RedButton {
  /// The computer opponent may punch now (written by the red body).
  static inline bool itIsTimeToJump = false;
  /// The fighters have been close in this scene.
  static inline bool itIsNear = false;
  /// A red punch is under way.
  static inline bool itIsKick = false;
  /// The red fighter is not exhausted.
  static inline bool canPunch = false;
  /// Punches the red fighter has thrown in the run, each press that swung (the game's own
  /// count, outside the traced set: the match stats take theirs from it).
  static inline int punchesThrown = 0;
};

struct BlueButton {
  /// A blue punch is under way.
  static inline bool itIsKick = false;
  /// The blue fighter is not exhausted.
  static inline bool canPunch = false;
  /// As RedButton::punchesThrown.
  static inline int punchesThrown = 0;
};

/// The stamina bars' levels: 0 rested, up to the bar's maximum.
struct TirednessBarLeft {
  static inline float cur_tiredness = 0;
};
struct TirednessBarRight {
  static inline float cur_tiredness = 0;
};

/// The heads: hit, the recoil push is due on the head's next frame.
struct HeadController {
  static inline bool headKick = false;
};
struct RHeadController {
  static inline bool headKick = false;
};

/// The bodies' ground-check points; absent once their object is gone.
struct Torque {
  static inline Ref<Transform> groundPositionLeftX;
};
struct RightBody {
  static inline Ref<Transform> groundPositionRightX;
};

struct DestroyBoom {
  /// A hit effect is showing.
  static inline bool enableEffect = false;
};

/// The clock of crazy and kick mode, and what a position reset carries over.
struct TimerMode {
  /// Seconds the match clock starts with when the match scene starts.
  static inline float saveTime = 0;
  /// Snapshots taken before a position reset.
  static inline int saveBlueScore = 0;
  static inline int saveRedScore = 0;
  static inline int saveLevelId = 0;
  /// The clock has run out: the result is due on screen.
  static inline bool showTimeModeWinner = false;
};

/// The points of a crazy or kick match.
struct BlueKickScore {
  static inline int score = 0;
};
struct RedKickScore {
  static inline int score = 0;
};

/// The lives of real mode.
struct RealMode {
  /// Lives left in this round.
  static inline int leftLifes = 0;
  static inline int rightLifes = 0;
  /// Snapshots taken before a position reset.
  static inline int saveLeftLifes = 0;
  static inline int saveRightLifes = 0;
  /// The arena carried from one real-mode scene load to the next.
  static inline int levelId = 0;
};

/// The round wins of real mode.
struct RealModeTextBlue {
  /// The fighter has just won a round but not the match: the next round is to be loaded.
  static inline bool enableCoroutine = false;
  /// The fighter has won the match: the result is due on screen.
  static inline bool showRealModeWinner = false;
  /// Rounds won in the current real-mode match.
  static inline int score = 0;
};
struct RealModeTextRed {
  static inline bool enableCoroutine = false;
  static inline bool showRealModeWinner = false;
  static inline int score = 0;
};

/// The round labels of real mode.
struct RoundText {
  /// The coming start resumes a round after a position reset: the label shows a blank.
  static inline bool roundReloaded = false;
  /// The number of the current round, from 1.
  static inline int roundCounter = 1;
};
struct RoundText2 {
  static inline bool roundReloaded = false;
};

struct RefereeAnim {
  /// The blue fighter stands left of the red one: the referee steps in.
  static inline bool EnableReferee = false;
};
struct RefereeText {
  /// The referee's count, in seconds of game time.
  static inline float timer = 0;
  static inline bool enableTimer = false;
};

struct MainCamera {
  /// Half the visible height, in world units, that the match camera zooms towards.
  static inline float targetOrtho = 17;
};

/// A match result is due: a mode has named its winner (or a draw), whether or not its winner
/// screen shows yet.
inline bool resultDue() {
  return TimerMode::showTimeModeWinner || RealModeTextBlue::showRealModeWinner || RealModeTextRed::showRealModeWinner;
}

// ---- One fighter's flags by side ----

/// A punch of this side is under way.
inline bool& itIsKick(Side s) { return s == Side::Red ? RedButton::itIsKick : BlueButton::itIsKick; }
inline int& punchesThrown(Side s) { return s == Side::Red ? RedButton::punchesThrown : BlueButton::punchesThrown; }
/// This side is not exhausted.
inline bool& canPunch(Side s) { return s == Side::Red ? RedButton::canPunch : BlueButton::canPunch; }
/// This side's points in a timed match.
inline int& kickScore(Side s) { return s == Side::Red ? RedKickScore::score : BlueKickScore::score; }

// ---- The state as a whole ----

/// Puts every variable back to its value at process start, the menu's choice and the match entry
/// (match_entry.h) too. For tests, and after the look-up of control names in scratch worlds: the
/// game never resets its state as a whole in play.
void resetGameState();
/// Every game state variable by its "Class.field" name; a transform reference as its x position,
/// or null when absent.
void writeGameState(JsonWriter& json);

/// What every way into a new match writes, as the menu's pages would: the mode ("crazy", "kick"
/// or "real"), the players, the characters, round 1 with the round wins to be reset, and no
/// reload request left over from an earlier match.
void chooseMatch(const std::string& mode, bool onePlayer, int red, int blue);

}  // namespace ka::state
