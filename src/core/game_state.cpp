#include "core/game_state.h"

#include <type_traits>

#include "core/comfort.h"
#include "core/match_entry.h"

namespace ka::state {

namespace {

// One list drives both the reset and the trace, so a variable cannot be in one and not the other.
template <class Visit>
void forEachVariable(Visit&& v) {
  // Each row gives the trace name, the variable and its start value. The start value repeats the
  // initialiser in the header, so the two must change together. Row order is also the order of the
  // keys in the trace.
  v("ads.crazyMode", ads::crazyMode, false);
  v("ads.kickBoxing", ads::kickBoxing, false);
  v("ads.itIsAch", ads::itIsAch, false);
  v("ads.resetRealModeScores", ads::resetRealModeScores, false);
  v("ads.PunchesPerGame", ads::PunchesPerGame, 0);
  v("ads.kingCounter", ads::kingCounter, 0);
  v("HUDController.enableSound", HUDController::enableSound, true);
  v("HUDController.enableMusic", HUDController::enableMusic, true);
  v("HUDController.LeftCharacterId", HUDController::LeftCharacterId, 0);
  v("HUDController.RightCharacterId", HUDController::RightCharacterId, 0);
  v("HUDController.SetComputerAi", HUDController::SetComputerAi, false);
  v("HUDController.levelId", HUDController::levelId, 0);
  v("HUDController.paused", HUDController::paused, false);
  v("HUDController.reloaded", HUDController::reloaded, false);
  v("CharacterSelectMenu.characterSelectMenu", CharacterSelectMenu::characterSelectMenu, false);
  v("MainMenuCamera.cameraY", MainMenuCamera::cameraY, 0.0f);
  v("RedButton.itIsTimeToJump", RedButton::itIsTimeToJump, false);
  v("RedButton.itIsNear", RedButton::itIsNear, false);
  v("RedButton.itIsKick", RedButton::itIsKick, false);
  v("RedButton.canPunch", RedButton::canPunch, false);
  v("BlueButton.itIsKick", BlueButton::itIsKick, false);
  v("BlueButton.canPunch", BlueButton::canPunch, false);
  // The stamina bar holds a reference to this same variable, so a reset changes the level the bar
  // works on, with no copy left behind.
  v("TirednessBarLeft.cur_tiredness", TirednessBarLeft::cur_tiredness, 0.0f);
  v("TirednessBarRight.cur_tiredness", TirednessBarRight::cur_tiredness, 0.0f);
  v("HeadController.headKick", HeadController::headKick, false);
  v("RHeadController.headKick", RHeadController::headKick, false);
  // An empty reference is the start value: after a reset the trace shows null here until a body
  // publishes its ground point again.
  v("Torque.groundPositionLeftX", Torque::groundPositionLeftX, Ref<Transform>());
  v("RightBody.groundPositionRightX", RightBody::groundPositionRightX, Ref<Transform>());
  v("DestroyBoom.enableEffect", DestroyBoom::enableEffect, false);
  v("TimerMode.saveTime", TimerMode::saveTime, 0.0f);
  v("TimerMode.saveBlueScore", TimerMode::saveBlueScore, 0);
  v("TimerMode.saveRedScore", TimerMode::saveRedScore, 0);
  v("TimerMode.saveLevelId", TimerMode::saveLevelId, 0);
  v("TimerMode.showTimeModeWinner", TimerMode::showTimeModeWinner, false);
  v("BlueKickScore.score", BlueKickScore::score, 0);
  v("RedKickScore.score", RedKickScore::score, 0);
  v("RealMode.leftLifes", RealMode::leftLifes, 0);
  v("RealMode.rightLifes", RealMode::rightLifes, 0);
  v("RealMode.saveLeftLifes", RealMode::saveLeftLifes, 0);
  v("RealMode.saveRightLifes", RealMode::saveRightLifes, 0);
  v("RealMode.levelId", RealMode::levelId, 0);
  v("RealModeTextBlue.enableCoroutine", RealModeTextBlue::enableCoroutine, false);
  v("RealModeTextBlue.showRealModeWinner", RealModeTextBlue::showRealModeWinner, false);
  v("RealModeTextBlue.score", RealModeTextBlue::score, 0);
  v("RealModeTextRed.enableCoroutine", RealModeTextRed::enableCoroutine, false);
  v("RealModeTextRed.showRealModeWinner", RealModeTextRed::showRealModeWinner, false);
  v("RealModeTextRed.score", RealModeTextRed::score, 0);
  v("RoundText.roundReloaded", RoundText::roundReloaded, false);
  // Rounds count from 1, so this row and the camera's 17 are the numeric ones that do not start at
  // zero.
  v("RoundText.roundCounter", RoundText::roundCounter, 1);
  v("RoundText2.roundReloaded", RoundText2::roundReloaded, false);
  v("RefereeAnim.EnableReferee", RefereeAnim::EnableReferee, false);
  v("RefereeText.timer", RefereeText::timer, 0.0f);
  v("RefereeText.enableTimer", RefereeText::enableTimer, false);
  v("MainCamera.targetOrtho", MainCamera::targetOrtho, 17.0f);
}

}  // namespace

void resetGameState() {
  forEachVariable([](const char*, auto& variable, auto initial) { variable = initial; });
  // The computer's level is the game's own addition, outside the traced set: a trace shows it as
  // the match screen's "computer-level" label.
  ComputerOpponent::level = ComputerLevel::Normal;
  RedButton::punchesThrown = BlueButton::punchesThrown = 0;
  Comfort::haptics = true;
  Comfort::reducedMotion = false;
  FirstMatchGuide::allowed = false;
  // How the match scene was last come into goes with the rest: the next match starts new.
  setMatchEntry(MatchEntry::NewMatch);
}

void writeGameState(JsonWriter& json) {
  json.beginObject();
  forEachVariable([&](const char* name, auto& variable, auto) {
    json.key(name);
    using T = std::decay_t<decltype(variable)>;
    if constexpr (std::is_same_v<T, Ref<Transform>>) {
      if (Transform* t = variable.get())
        json.value(t->position().x);
      else
        json.null();
    } else {
      json.value(variable);
    }
  });
  json.endObject();
}

void chooseMatch(const std::string& mode, bool onePlayer, int red, int blue) {
  // "crazy" sets only this flag, "kick" sets this one and kickBoxing, and "real" clears both. A
  // string that is none of the three plays as crazy mode, since only "real" is compared here.
  ads::crazyMode = mode != "real";
  ads::kickBoxing = mode == "kick";
  HUDController::SetComputerAi = onePlayer;
  HUDController::LeftCharacterId = red;
  HUDController::RightCharacterId = blue;
  // Only a request: the round wins themselves are not cleared here but left for the start of the
  // match scene.
  ads::resetRealModeScores = true;
  RoundText::roundCounter = 1;
  HUDController::reloaded = false;
}

}  // namespace ka::state
