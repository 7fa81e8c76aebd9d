#include "control/tiredness_bar.h"

#include "core/coroutine_util.h"
#include "core/match_controls.h"
#include "platform/engine/sound.h"
#include "platform/engine/world.h"
#include "platform/ui/ui.h"

namespace ka {

namespace {
constexpr Color kWhite = Color::bytes(255, 255, 255);
constexpr Color kRed = Color::bytes(255, 0, 0);
}  // namespace

void StaminaBar::onStart() {
  World& e = engine();
  if (side_ == Side::Red) {
    handC = Ref<HandLimb>(e.find<HandController>());
    armC = Ref<ArmLimb>(e.find<ArmController>());
    backHandC = Ref<HandLimb>(e.find<BackHandController>());
    backArmC = Ref<ArmLimb>(e.find<BackArmController>());
  } else {
    handC = Ref<HandLimb>(e.find<RHandController>());
    armC = Ref<ArmLimb>(e.find<RArmController>());
    backHandC = Ref<HandLimb>(e.find<RBackHandController>());
    backArmC = Ref<ArmLimb>(e.find<RBackArmController>());
  }
  controls_ = e.find<MatchControls>();
  const auto* owner = dynamic_cast<const Component*>(controls_);
  controlsOwner_ = owner ? Ref<GameObject>(owner->gameObject()) : Ref<GameObject>();
  level_ = 0;
}

void StaminaBar::DecreaseTirednessBar() {
  // May overshoot the maximum; onFrame notices this, clamps the level and starts the rest.
  level_ += kPerPunch;
  SetTirednessBar(level_ / max_tiredness);
}

void StaminaBar::SetTirednessBar(float size) {
  // Scales x alone, where 1 is a full bar and 0 an empty one.
  if (GameObject* bar = tirednessBar.get()) {
    const Vec3 s = bar->transform().localScale();
    bar->transform().setLocalScale({size, s.y, s.z});
  }
}

void StaminaBar::tint(Color c) {
  if (GameObject* bar = tirednessBar.get())
    if (UiRect* r = bar->get<UiRect>()) r->setTint(c);
}

void StaminaBar::allToGuard() {
  // Each limb is tested by itself, so one that is gone does not keep the others from returning.
  if (handC) handC->SetStartOptions();
  if (backHandC) backHandC->SetStartOptions();
  if (armC) armC->SetStartOptions();
  if (backArmC) backArmC->SetStartOptions();
}

Button* StaminaBar::punchButton() const {
  MatchControls* c = controls();
  return c ? c->punchPad(side_) : nullptr;
}

void StaminaBar::onFrame() {
  const float t = level_;
  if (t > 0 && t < 20)
    tint(Color::bytes(0, 255, 0));
  else if (t > 20 && t < 40)
    tint(Color::bytes(128, 255, 0));
  else if (t > 40 && t < 60)
    tint(Color::bytes(255, 255, 0));
  else if (t > 60 && t < 75)
    tint(Color::bytes(255, 128, 0));
  else if (t > 75)
    tint(Color::bytes(255, 0, 0));

  if (level_ > max_tiredness) {
    level_ = max_tiredness;
    SetTirednessBar(1);
    state::canPunch(side_) = false;
    allToGuard();
    MatchControls* c = controls();
    if (side_ == Side::Red) {
      Routine rest = WaitForRegenerate();
      if (c) c->setPauseUsable(false);
      coroutineWait = startRoutine(std::move(rest));
    } else {
      if (c) c->setPauseUsable(false);
      startRoutine(WaitForRegenerate());
    }
  } else if (level_ < 0) {
    level_ = 0;
  }

  if (level_ > 0 && state::canPunch(side_) && !state::HUDController::paused) {
    level_ -= kRecoveryPerFrame;
    SetTirednessBar(level_ / max_tiredness);
  }
}

Routine StaminaBar::WaitForRegenerate() {
  if (Button* b = punchButton()) b->setInteractable(false);
  if (side_ == Side::Red) {
    state::itIsKick(side_) = false;
    PlaySound();
  } else {
    PlaySound();
    state::itIsKick(side_) = false;
  }
  RoutineHandle blink = startRoutine(Blink(2.9f));
  if (side_ == Side::Red) coroutineBlink = blink;
  co_await startRoutine(CoroutineUtil::WaitForRealSeconds(3));
  if (Button* b = punchButton()) b->setInteractable(true);
  if (MatchControls* c = controls()) c->setPauseUsable(true);
  allToGuard();
  state::canPunch(side_) = true;
}

Routine StaminaBar::Blink(float waitTime) {
  const double end = clock().time() + waitTime;
  for (;;) {
    // Tested once per white and red pass of about 0.2 seconds, so a pass begun at 2.8 of 2.9
    // seconds still finishes, near 3.0.
    if (!(clock().time() < end)) break;
    // For red, any change of time scale, such as slow motion, cuts the blinking short.
    if (side_ == Side::Red && clock().timeScale() != 1) break;
    tint(kWhite);
    co_await startRoutine(CoroutineUtil::WaitForRealSeconds(0.1f));
    tint(kRed);
    co_await startRoutine(CoroutineUtil::WaitForRealSeconds(0.1f));
  }
  // Reached however the loop ends, so a blink cut short empties the bar too.
  level_ = 0;
  SetTirednessBar(0);
}

void StaminaBar::PlaySound() {
  if (!state::HUDController::enableSound) return;
  if (SoundEmitter* s = gameObject().get<SoundEmitter>()) s->play();
}

void TirednessBarLeft::StopAllCoroutiness() {
  stopRoutine(coroutineWait);
  stopRoutine(coroutineBlink);
  engine().log().line("all coroutines are stopped");
}

}  // namespace ka
