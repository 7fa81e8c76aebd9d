#include "menus/main_menu.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/camera.h"
#include "platform/engine/sound.h"
#include "platform/engine/world.h"
#include "platform/ui/switch.h"

namespace ka {

namespace {

constexpr const char* kPageFlags[] = {"ModeSelect", "GameSelect", "CharacterSelect", "AchSelect"};

void flip(GameObject* o) {
  if (o) o->setActive(!o->activeSelf());
}

}  // namespace

// ---- The camera ----

void MainMenuCamera::onStart() {
  if (Camera* cam = engine().mainCamera()) cam->setOrthographicSize(engine().screenHeight() < 756 ? 15 : 17);
  // The target is static, so without this a height left from an earlier visit would set the camera
  // gliding.
  cameraY = transform().position().y;
  PlayMusic();
}

void MainMenuCamera::onFrame() {
  const Vec3 p = transform().position3();
  const float step = kGlideSpeed * float(clock().deltaTime());
  // The last step lands exactly on the target instead of swinging around it. With frames of 0.02 s
  // a step is 0.4: from 29.6 towards 25.47 the camera reaches 25.6 after ten steps, then snaps the
  // remaining 0.13.
  const float y = std::abs(cameraY - p.y) <= step ? cameraY : p.y + (cameraY > p.y ? step : -step);
  transform().setPosition(Vec3{p.x, y, p.z});
}

void MainMenuCamera::PlayMusic() {
  SoundEmitter* s = gameObject().get<SoundEmitter>();
  if (state::HUDController::enableMusic && s && !s->isPlaying())
    s->play();
  else if (s)
    s->stop();
}

void MainMenuCamera::StopMusic() {
  if (SoundEmitter* s = gameObject().get<SoundEmitter>()) s->stop();
}

// ---- The pages ----

void MainMenu::onStart() {
  mainCamerPrivate = engine().find<MainMenuCamera>();
  CheckSoundSystem();
  engine().clock().setTimeScale(1);
  // Looked up on start because buildMainMenu adds the Animator after this component.
  anim = gameObject().get<Animator>();
  state::BlueKickScore::score = 0;
  state::RedKickScore::score = 0;
}

void MainMenu::showPage(const char* flag) {
  if (!anim) return;
  // The null test must come first, as a string_view cannot be built from nullptr. With nullptr all
  // four flags fall, which is the main page.
  for (const char* f : kPageFlags) anim->setBool(f, flag && std::string_view(f) == flag);
}

void MainMenu::GoToMainMenu() {
  setCameraTarget(kMainHeight);
  PlayButtonSound();
  showPage(nullptr);
}

void MainMenu::GoToAchievementsMenu() {
  setCameraTarget(kAchievementsHeight);
  PlayButtonSound();
  showPage("AchSelect");
}

void MainMenu::GoToGameSelectMenu() {
  PlayButtonSound();
  showPage("GameSelect");
  setCameraTarget(kGameSelectHeight);
}

void MainMenu::PlayOnePlayerGame() {
  PlayButtonSound();
  state::HUDController::SetComputerAi = true;
  showPage("ModeSelect");
}

void MainMenu::PlayTwoPlayerGame() {
  PlayButtonSound();
  state::HUDController::SetComputerAi = false;
  showPage("ModeSelect");
}

void MainMenu::chooseMode(bool crazy, bool kick) {
  PlayButtonSound();
  state::ads::crazyMode = crazy;
  state::ads::kickBoxing = kick;
  showPage("CharacterSelect");
  // The character choice takes this request in its onFrame, clears it and spawns both previews.
  state::CharacterSelectMenu::characterSelectMenu = true;
  setCameraTarget(kCharacterSelectHeight);
}

void MainMenu::SetCrazyMode() { chooseMode(true, false); }
void MainMenu::SetRealMode() { chooseMode(false, false); }
// A kick match raises crazyMode too, so a test of that flag alone does not tell the two apart.
void MainMenu::SetKickMode() { chooseMode(true, true); }

void MainMenu::LoadLevel() {
  PlayButtonSound();
  state::ads::resetRealModeScores = true;
  state::RoundText::roundCounter = 1;
  // A turn-over request left from an earlier match must not end the new match's first frame.
  state::HUDController::reloaded = false;
  engine().loadScene("Boxing");
}

void MainMenu::SettingsMenu() {
  PlayButtonSound();
  flip(SettingsMenuObject.get());
}

void MainMenu::SettingsDisable() {
  if (GameObject* o = SettingsMenuObject.get(); o && o->activeSelf()) o->setActive(false);
}

void MainMenu::InfoChanger() {
  PlayButtonSound();
  flip(infoMenu.get());
}

// ---- Sound ----

void MainMenu::setSoundEnable() {
  // The click comes before the flip, so switching sound off is still heard and switching it on is
  // silent.
  PlayButtonSound();
  flipSwitch(state::HUDController::enableSound, soundButton, soundButtonAlpha);
}

void MainMenu::setMusicEnable() {
  PlayButtonSound();
  flipSwitch(state::HUDController::enableMusic, musicButton, musicButtonAlpha);
  if (!mainCamerPrivate) return;
  if (state::HUDController::enableMusic)
    mainCamerPrivate->PlayMusic();
  else
    mainCamerPrivate->StopMusic();
}

void MainMenu::CheckSoundSystem() {
  showSwitch(state::HUDController::enableSound, soundButton, soundButtonAlpha);
  showSwitch(state::HUDController::enableMusic, musicButton, musicButtonAlpha);
}

void MainMenu::PlayButtonSound() {
  if (!state::HUDController::enableSound) return;
  if (SoundEmitter* s = gameObject().get<SoundEmitter>()) s->play();
}

}  // namespace ka
