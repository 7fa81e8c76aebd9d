#include "menus/achievements_menu.h"

#include <algorithm>
#include <string>

#include "core/saved_keys.h"
#include "platform/engine/world.h"
#include "platform/ui/ui.h"

namespace ka {

namespace {

/// A counter as the page shows it. Counters only grow from 0, so a negative value is a store
/// edited by hand; the page shows no count then rather than a minus sign.
std::string counterText(int value) { return std::to_string(std::max(0, value)); }

void show(const Ref<Label>& label, const std::string& text) {
  if (Label* l = label.get()) l->setText(text);
}

void setInteractable(const Ref<Button>& button, bool on) {
  if (Button* b = button.get()) b->setInteractable(on);
}

}  // namespace

void AchievementsMenu::onStart() {
  adsPrivate = engine().find<ads>();
  UpdateCounters();
}

void AchievementsMenu::UpdateCounters() {
  const SavedStore& store = engine().store();
  const std::string matches = counterText(store.get(keys::GamePlays, 0));
  for (const Ref<Label>* l : {&match5, &match10, &match25, &match100}) show(*l, matches);
  const std::string wins = counterText(store.get(keys::GameWins, 0));
  for (const Ref<Label>* l : {&win10, &win25, &win50}) show(*l, wins);
  const std::string punches = counterText(store.get(keys::Punches, 0));
  for (const Ref<Label>* l : {&punch100, &punch250, &punch500}) show(*l, punches);
  // The king check counts from 20 down to -1, so this is 0 to 21 earned.
  if (adsPrivate) show(kingCounter, std::to_string(20 - std::clamp(state::ads::kingCounter, -1, 20)));
  for (int id = 0; id < ads::kAchievements; ++id) {
    // Only a 1 is earned: the book awards nothing over any other value either.
    const bool earned = adsPrivate && adsPrivate->boolList[size_t(id)] == 1;
    setInteractable(buttonList[size_t(id)], earned);
    setInteractable(backgroundList[size_t(id)], earned);
  }
}

}  // namespace ka
