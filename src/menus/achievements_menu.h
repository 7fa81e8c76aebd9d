#pragma once
// The achievements page's behaviour: it fills the page's counters and earned count from the saved
// store and the achievement book, and lets only the earned achievements' cards be pressed.

#include <array>

#include "achievements/ads.h"
#include "platform/engine/behaviour.h"
#include "platform/ui/ui.h"

namespace ka {

class AchievementsMenu final : public Behaviour {
 public:
  /// After the book (priority 0): in the scene that creates the book, both start in the same
  /// pass, and the earned count must come from the book's own start-up king check.
  static constexpr int kPriority = 100;

  // ---- Set in the scene ----
  /// The match counter, beside the match achievements (ids 1, 6, 11, 16).
  Ref<Label> match5, match10, match25, match100;
  /// The win counter, beside the win achievements (ids 7, 12, 17).
  Ref<Label> win10, win25, win50;
  /// The punch counter, beside the punch achievements (ids 5, 10, 15).
  Ref<Label> punch100, punch250, punch500;
  /// The number of earned achievements, beside the last one (id 20).
  Ref<Label> kingCounter;
  /// One per achievement, index = id: its card, and the plate behind the card.
  std::array<Ref<Button>, ads::kAchievements> buttonList;
  std::array<Ref<Button>, ads::kAchievements> backgroundList;

  /// The book, found when the page starts.
  ads* adsPrivate = nullptr;

  void onStart() override;
  /// Fills every label and makes each card pressable exactly when its achievement is earned.
  /// The page does not call it again: what it shows stands until the menu is loaded anew.
  void UpdateCounters();
};

}  // namespace ka
