#pragma once
// The menu's pages and panels, and the camera that glides between the pages.

#include "core/game_state.h"
#include "platform/engine/anim.h"
#include "platform/engine/behaviour.h"
#include "platform/ui/ui.h"

namespace ka {

/// The menu camera: it glides to the height of the page on show, and plays the menu music.
class MainMenuCamera final : public Behaviour, public state::MainMenuCamera {
 public:
  /// Units per second of game time.
  static constexpr float kGlideSpeed = 20;

  void onStart() override;
  void onFrame() override;
  void PlayMusic();
  void StopMusic();
};

/// The page operations, bound to the pages' buttons. Each sets one of the page flags of its own
/// object's animator (or none, for the main page) and clears the others.
class MainMenu final : public Behaviour {
 public:
  static constexpr float kMainHeight = 29.6f, kGameSelectHeight = 25.47f, kAchievementsHeight = 21.6f,
                         kCharacterSelectHeight = 7.2f;

  Ref<GameObject> SettingsMenuObject;
  Animator* anim = nullptr;
  MainMenuCamera* mainCamerPrivate = nullptr;
  Ref<GameObject> infoMenu;
  Ref<GameObject> soundButtonAlpha, musicButtonAlpha;
  Ref<Button> soundButton, musicButton;

  void onStart() override;

  void GoToMainMenu();
  void GoToGameSelectMenu();
  void GoToAchievementsMenu();
  void PlayOnePlayerGame();
  void PlayTwoPlayerGame();
  void SetCrazyMode();
  void SetRealMode();
  void SetKickMode();
  void LoadLevel();
  void SettingsMenu();
  void SettingsDisable();
  void InfoChanger();
  void setSoundEnable();
  void setMusicEnable();
  void CheckSoundSystem();
  void PlayButtonSound();

 private:
  /// Raises `flag` (nullptr: none) and lowers the other three.
  void showPage(const char* flag);
  void chooseMode(bool crazy, bool kick);
  void setCameraTarget(float y) { state::MainMenuCamera::cameraY = y; }
};

}  // namespace ka
