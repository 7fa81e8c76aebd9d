#include "menus/level_choice.h"

#include "core/game_state.h"
#include "core/saved_keys.h"
#include "platform/engine/world.h"
#include "platform/files/store.h"
#include "platform/ui/ui.h"

namespace ka {

void LevelChoice::onStart() {
  state::ComputerOpponent::level =
      levelFromStored(engine().store().get(keys::ComputerLevel, int(ComputerLevel::Normal)));
  light();
}

void LevelChoice::onFrame() {
  // Only a one-player game has a computer to set.
  const bool wanted = state::HUDController::SetComputerAi;
  // shown_ starts false because the row is built inactive, so the row is touched only on a change.
  if (wanted == shown_) return;
  shown_ = wanted;
  if (GameObject* r = row.get()) r->setActive(wanted);
}

void LevelChoice::choose(ComputerLevel level) {
  state::ComputerOpponent::level = level;
  engine().store().set(keys::ComputerLevel, int(level));
  light();
}

void LevelChoice::light() {
  for (ComputerLevel l : kComputerLevels) {
    GameObject* b = buttons[int(l)].get();
    UiRect* r = b ? b->get<UiRect>() : nullptr;
    if (!r) continue;
    // The chosen level in full colour, the others dimmed.
    r->setTint(l == state::ComputerOpponent::level ? Color(1, 1, 1) : Color(0.55f, 0.55f, 0.6f));
  }
}

}  // namespace ka
