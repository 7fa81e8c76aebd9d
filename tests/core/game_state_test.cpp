// The process-wide game state: what a fresh process starts with, that scene loads leave it alone,
// and that the trace shows every variable by its Class.field name.

#include <gtest/gtest.h>

#include "achievements/ads.h"
#include "control/blue_button.h"
#include "control/red_button.h"
#include "control/tiredness_bar.h"
#include "core/match_entry.h"
#include "fighter/body.h"
#include "fighter/head_controller.h"
#include "kit/game_test.h"
#include "kit/json.h"
#include "kit/run_game.h"
#include "kit/trace.h"
#include "match/hud_controller.h"
#include "match/real_mode.h"
#include "match/referee.h"
#include "match/timer_mode.h"
#include "menus/character_select_menu.h"
#include "presentation/destroy_boom.h"
#include "presentation/main_camera.h"

namespace ka::test {
namespace {

/// Every variable and its value in a process that has just started, as the trace writes it.
const std::map<std::string, std::string>& processStart() {
  static const std::map<std::string, std::string> v = {
      {"ads.crazyMode", "false"},
      {"ads.kickBoxing", "false"},
      {"ads.itIsAch", "false"},
      {"ads.resetRealModeScores", "false"},
      {"ads.PunchesPerGame", "0"},
      {"ads.kingCounter", "0"},
      {"HUDController.enableSound", "true"},
      {"HUDController.enableMusic", "true"},
      {"HUDController.LeftCharacterId", "0"},
      {"HUDController.RightCharacterId", "0"},
      {"HUDController.SetComputerAi", "false"},
      {"HUDController.levelId", "0"},
      {"HUDController.paused", "false"},
      {"HUDController.reloaded", "false"},
      {"CharacterSelectMenu.characterSelectMenu", "false"},
      {"MainMenuCamera.cameraY", "0"},
      {"RedButton.itIsTimeToJump", "false"},
      {"RedButton.itIsNear", "false"},
      {"RedButton.itIsKick", "false"},
      {"RedButton.canPunch", "false"},
      {"BlueButton.itIsKick", "false"},
      {"BlueButton.canPunch", "false"},
      {"TirednessBarLeft.cur_tiredness", "0"},
      {"TirednessBarRight.cur_tiredness", "0"},
      {"HeadController.headKick", "false"},
      {"RHeadController.headKick", "false"},
      {"Torque.groundPositionLeftX", "null"},
      {"RightBody.groundPositionRightX", "null"},
      {"DestroyBoom.enableEffect", "false"},
      {"TimerMode.saveTime", "0"},
      {"TimerMode.saveBlueScore", "0"},
      {"TimerMode.saveRedScore", "0"},
      {"TimerMode.saveLevelId", "0"},
      {"TimerMode.showTimeModeWinner", "false"},
      {"BlueKickScore.score", "0"},
      {"RedKickScore.score", "0"},
      {"RealMode.leftLifes", "0"},
      {"RealMode.rightLifes", "0"},
      {"RealMode.saveLeftLifes", "0"},
      {"RealMode.saveRightLifes", "0"},
      {"RealMode.levelId", "0"},
      {"RealModeTextBlue.enableCoroutine", "false"},
      {"RealModeTextBlue.showRealModeWinner", "false"},
      {"RealModeTextBlue.score", "0"},
      {"RealModeTextRed.enableCoroutine", "false"},
      {"RealModeTextRed.showRealModeWinner", "false"},
      {"RealModeTextRed.score", "0"},
      {"RoundText.roundReloaded", "false"},
      {"RoundText.roundCounter", "1"},
      {"RoundText2.roundReloaded", "false"},
      {"RefereeAnim.EnableReferee", "false"},
      {"RefereeText.timer", "0"},
      {"RefereeText.enableTimer", "false"},
      {"MainCamera.targetOrtho", "17"},
  };
  return v;
}

std::map<std::string, std::string> currentState() {
  JsonWriter json;
  json.beginObject().key("state");
  state::writeGameState(json);
  json.endObject();
  const Json written = Json::parse(json.str());
  std::map<std::string, std::string> out;
  for (const auto& [name, value] : written["state"].members()) out[name] = value.text();
  return out;
}

/// Gives every variable a value other than its initial one; the two ground points follow `left`
/// and `right`.
void setEverything(Transform& left, Transform& right) {
  ads::crazyMode = ads::kickBoxing = ads::itIsAch = ads::resetRealModeScores = true;
  ads::PunchesPerGame = 7;
  ads::kingCounter = 5;
  HUDController::enableSound = HUDController::enableMusic = false;
  HUDController::LeftCharacterId = 3;
  HUDController::RightCharacterId = 6;
  HUDController::SetComputerAi = HUDController::paused = HUDController::reloaded = true;
  HUDController::levelId = 4;
  state::CharacterSelectMenu::characterSelectMenu = true;
  state::MainMenuCamera::cameraY = 25.5f;
  RedButton::itIsTimeToJump = RedButton::itIsNear = RedButton::itIsKick = RedButton::canPunch = true;
  BlueButton::itIsKick = BlueButton::canPunch = true;
  TirednessBarLeft::cur_tiredness = 45;
  TirednessBarRight::cur_tiredness = 60;
  HeadController::headKick = RHeadController::headKick = true;
  Torque::groundPositionLeftX = &left;
  RightBody::groundPositionRightX = &right;
  DestroyBoom::enableEffect = true;
  TimerMode::saveTime = 12.5f;
  TimerMode::saveBlueScore = 8;
  TimerMode::saveRedScore = 9;
  TimerMode::saveLevelId = 2;
  TimerMode::showTimeModeWinner = true;
  BlueKickScore::score = 11;
  RedKickScore::score = 13;
  RealMode::leftLifes = 2;
  RealMode::rightLifes = 1;
  RealMode::saveLeftLifes = 2;
  RealMode::saveRightLifes = 1;
  RealMode::levelId = 5;
  RealModeTextBlue::enableCoroutine = RealModeTextBlue::showRealModeWinner = true;
  RealModeTextBlue::score = 1;
  RealModeTextRed::enableCoroutine = RealModeTextRed::showRealModeWinner = true;
  RealModeTextRed::score = 2;
  RoundText::roundReloaded = RoundText2::roundReloaded = true;
  RoundText::roundCounter = 3;
  RefereeAnim::EnableReferee = RefereeText::enableTimer = true;
  RefereeText::timer = 2.5f;
  MainCamera::targetOrtho = 10;
}

TEST(GameStateAtProcessStart, AFreshRunOfTheAppTracesTheInitialValues) {
  TempDir dir;
  const RunResult r = runGame(
      {"--headless", "--frames", "1", "--trace", (dir / "t.jsonl").string(), "--save-dir", (dir / "save").string()});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto trace = readTrace(dir / "t.jsonl");
  ASSERT_EQ(trace.size(), 1u);
  auto expected = processStart();
  // The book has made its king check by the end of the first frame: nothing earned yet.
  expected["ads.kingCounter"] = "20";
  // The menu camera rests where it stands, over the main page, and the character page writes
  // its first choice.
  expected["MainMenuCamera.cameraY"] = "29.6";
  expected["HUDController.LeftCharacterId"] = expected["HUDController.RightCharacterId"] = "1";
  EXPECT_EQ(trace[0].state(), expected);
}

class GameStateTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    launch();
  }
};

TEST_F(GameStateTest, ResetGivesTheValuesOfAFreshProcess) {
  GameObject& a = engine().create("a");
  setEverything(a.transform(), a.transform());
  setMatchEntry(MatchEntry::NextRound);
  state::resetGameState();
  EXPECT_EQ(currentState(), processStart());
  EXPECT_EQ(matchEntry(), MatchEntry::NewMatch) << "how the match scene was last come into goes too";
}

TEST_F(GameStateTest, TraceNamesAllFiftyFourVariablesAndGroundPointsByTheirX) {
  const auto state = currentState();
  ASSERT_EQ(state.size(), 54u);
  for (const auto& [name, value] : processStart()) EXPECT_TRUE(state.count(name)) << name;

  GameObject& left = engine().create("left-ground");
  left.transform().setPosition(Vec2{-3.5f, 1});
  GameObject& right = engine().create("right-ground", &left);
  right.transform().setLocalPosition(Vec2{8.25f, -1});
  Torque::groundPositionLeftX = &left.transform();
  RightBody::groundPositionRightX = &right.transform();
  EXPECT_EQ(currentState()["Torque.groundPositionLeftX"], "-3.5");
  // The world position, not the local one.
  EXPECT_EQ(currentState()["RightBody.groundPositionRightX"], "4.75");

  engine().destroy(left);  // with its child: both references are absent at once
  EXPECT_EQ(currentState()["Torque.groundPositionLeftX"], "null");
  EXPECT_EQ(currentState()["RightBody.groundPositionRightX"], "null");
}

TEST_F(GameStateTest, SceneLoadsChangeNoVariableButWhatTheMenuSetsUp) {
  for (const char* scene : {"MainMenu", "Testbed", "MainMenu"}) {
    SCOPED_TRACE(scene);
    GameObject& inScene = engine().create("scene-ground");
    inScene.transform().setPosition(Vec2{2, 0});
    GameObject* canvas = engine().findWithTag("canvas");
    ASSERT_NE(canvas, nullptr);
    setEverything(inScene.transform(), canvas->transform());
    // While the menu is up its character page holds the characters and writes them each frame.
    auto* page = engine().find<CharacterSelectMenu>();
    if (page) {
      page->leftId = HUDController::LeftCharacterId;
      page->rightId = HUDController::RightCharacterId;
    }
    auto before = currentState();
    ASSERT_EQ(before["Torque.groundPositionLeftX"], "2");

    engine().loadScene(scene);
    frame(2);  // the load, then the new scene's set-up
    ASSERT_EQ(engine().sceneName(), scene);
    // A reference to an object the load destroyed counts as absent; one to the kept canvas stays.
    before["Torque.groundPositionLeftX"] = "null";
    if (std::string(scene) == "MainMenu") {
      // The menu's own set-up: its camera rests over the main page, and no timed match's points
      // are carried into the next match.
      before["MainMenuCamera.cameraY"] = "29.6";
      before["BlueKickScore.score"] = before["RedKickScore.score"] = "0";
    }
    // A character page, the one left or the one loaded, answers a pending request to show its
    // previews.
    if (page || std::string(scene) == "MainMenu") before["CharacterSelectMenu.characterSelectMenu"] = "false";
    EXPECT_EQ(currentState(), before);
  }
}

}  // namespace
}  // namespace ka::test
