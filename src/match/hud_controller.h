#pragma once
// The match screen controller. Before every other behaviour of the match scene it arranges the
// interface for the mode, tells a new match, the next round and a position reset apart from the
// game state alone, shows the arena and spawns the two fighters.

#include <array>
#include <string>

#include "core/game_state.h"
#include "core/match_controls.h"
#include "core/match_judge.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/template.h"
#include "platform/ui/ui.h"

namespace ka {

class ads;
class Arena;

class HUDController : public Behaviour, public state::HUDController, public MatchJudge, public MatchControls {
 public:
  // ---- The controls the fighters' rules drive (MatchControls) ----
  Button* punchPad(Side side) const override { return side == Side::Red ? redButton.get() : blueButton.get(); }
  void setPauseUsable(bool usable) override {
    if (usable)
      EnablePauseButton();
    else
      DisablePauseButton();
  }

  // ---- The match's judge of the fighters' hits (hit_judging.cpp) ----
  bool resultOnScreen() const override;
  void hitScored(Side side, bool fist) override;

  /// Sets the match up before any other behaviour of the scene starts.
  static constexpr int kPriority = -1000;

  // ---- Set in the scene ----
  Ref<Arena> arena;
  Ref<Button> redButton, blueButton;
  Ref<GameObject> StartPositionForLeft, StartPositionForRight;
  Ref<GameObject> bulletPosition;
  Template bullet;
  Ref<GameObject> bakuLevel, forestLevel, snowLevel, rioLevel;
  Template leftStreetBoxerPrefab, leftFootballerPrefab, leftGirlPrefab, leftLatinaGirlPrefab, leftSanta, leftBrazilian;
  Template rightStreetBoxerPrefab, rightFootballerPrefab, rightGirlPrefab, rightLatinaGirlPrefab, rightSanta,
      rightBrazilian;
  Ref<GameObject> PauseMenu;
  /// The pause button of crazy and kick mode; in real mode the set-up points it at pauseButtonRealMode.
  Ref<GameObject> pauseButton, pauseButtonRealMode;
  Ref<GameObject> bigButtonLeft, bigButtonRight;
  /// The interface group of crazy and kick mode; in real mode the set-up points it at RealModeUI.
  Ref<GameObject> TimeModeUI;
  Ref<GameObject> TimeModeWhoIsWin, TimeModeWhoIsWinBlue, TimeModeWhoIsWinEqual;
  Ref<GameObject> topFrame, bottomFrame;
  Ref<GameObject> LeftButton, RightButton;
  Ref<GameObject> Referee;
  Ref<Button> soundButton, musicButton;
  Ref<GameObject> soundButtonAlpha, musicButtonAlpha;
  Ref<GameObject> InfoMenu;
  Ref<GameObject> TirednessBarLeft, TirednessBarRight;
  Ref<GameObject> RealModeUI;
  Ref<GameObject> ADBlock;
  Ref<GameObject> RatePromoText;
  Ref<Button> pauseButtonChild;
  /// The real-mode winner screen has been shown in this scene.
  bool winMenuEnabled = false;
  /// The timed match's result has been counted and shown in this scene.
  bool timedResultShown = false;
  Ref<ads> adsPrivate;
  /// The address of the store page the rate prompt opens: the app's settings say it, the scene
  /// passes it in.
  std::string storePage;

  void onStart() override;
  /// The winner checks of both kinds of match, then the referee check.
  void onFrame() override;

  /// The result of a timed match: counts it, closes the camera in, shows who won.
  void EnableWhoIsWinMenu();
  /// The result of a real-mode match.
  void RealModeEnableWhoIsWinMenu();

  /// Pause or resume. Once a result is due the pause no longer opens: it would hide the result
  /// and put the match's controls back over it.
  void EnablePauseMenu();
  /// A match result is due or on screen.
  bool resultDue() const;
  /// Resume from the pause panel.
  void PlayButtonPauseMenu();
  /// Slow motion on and off.
  void Slow();
  /// A new match in the same mode.
  void RematchLevel();
  /// Back to the main menu.
  void LoadLevel();
  void setInfoEnable();
  void setInfoDisable();
  void HideBigButtons();
  void ShowBigButtons();
  void DisablePauseButton();
  void EnablePauseButton();
  void ShowRatePromoText();
  void HideRatePromoText();
  void OnRateButtonClick();
  void ShowADBlock();
  void HideADBlock();
  void Shoot();
  /// The click of the match screen's buttons, when sound is on.
  void PlayButtonSound();
  void setSoundEnable();
  void setMusicEnable();
  /// The address OnRateButtonClick opens.
  std::string storeAddress() const;

  /// Shows the arena of the current level id and hides the others.
  void LevelBackgroundSet();
  /// Spawns the red fighter, then the blue one, by the character table.
  void AddCharacters();
  /// Replaces both fighters at their start positions.
  void RefreshCharacters();

  /// The red template of a character id, or nothing outside 1 to 6.
  const Template* redTemplate(int id) const;
  const Template* blueTemplate(int id) const;

 private:
  /// In a one-player game the player's pad takes the whole screen: a phone player taps anywhere.
  void fitPunchPads();
  /// Shows the interface of the mode being played and hides the other's.
  void arrangeForMode();
  /// The arena of this start: a new draw, the running match's, or the one saved for a reset.
  void chooseArena();
  void drawLevel();
};

}  // namespace ka
