#include "match/first_match_guide.h"

#include "core/saved_keys.h"
#include "platform/engine/world.h"
#include "platform/ui/ui.h"

namespace ka {

void FirstMatchGuide::onFrame() {
  // Looked at in the first frame, once every start of the scene has run: the match set-up has
  // just let the clock go, and the guide holds it.
  if (checked_) return;
  // Set before the test below, so a guide that is not allowed or was already seen is not looked up
  // again each frame.
  checked_ = true;
  if (!allowed || engine().store().get(keys::GuideSeen) != 0) return;
  firstMatch_ = true;
  engine().clock().setTimeScale(0);
  state::HUDController::paused = true;
  show(0);
}

void FirstMatchGuide::showAgain() {
  firstMatch_ = false;
  show(0);
}

void FirstMatchGuide::next() {
  if (card_ + 1 < kCards)
    show(card_ + 1);
  else
    end();
}

void FirstMatchGuide::show(int card) {
  card_ = card;
  if (GameObject* p = panel.get()) p->setActive(true);
  for (int i = 0; i < kCards; ++i)
    if (GameObject* c = cards[size_t(i)].get()) c->setActive(i == card);
  if (Label* l = nextCaption ? nextCaption->get<Label>() : nullptr) l->setText(card + 1 < kCards ? "NEXT" : "FIGHT!");
  if (Label* l = sidesLine ? sidesLine->get<Label>() : nullptr) {
    const bool upright = engine().screenHeight() > engine().screenWidth();
    if (state::HUDController::SetComputerAi)
      l->setText("Touch anywhere, or press Return, to punch.");
    else if (upright)
      l->setText("Red: the top half. Blue: the bottom half.");
    else
      l->setText("Red: the left half. Blue: the right half.");
  }
}

void FirstMatchGuide::end() {
  card_ = -1;
  if (GameObject* p = panel.get()) p->setActive(false);
  // A showing from How to Play stops here, leaving clock, pause flag and store alone.
  if (!firstMatch_) return;
  firstMatch_ = false;
  engine().store().set(keys::GuideSeen, 1);
  engine().clock().setTimeScale(1);
  state::HUDController::paused = false;
}

}  // namespace ka
