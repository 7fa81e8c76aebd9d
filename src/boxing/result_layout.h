#pragma once
// Where the pieces of a match result stand, and the score readouts of the result and the pause.

#include <vector>

#include "core/fighter_tags.h"
#include "match/hud_controller.h"
#include "match/timer_mode.h"
#include "platform/engine/behaviour.h"

namespace ka::content {

/// A winner screen's size, and how far its title's middle lies below its top (reference units).
inline constexpr Vec2 kResultPanelSize{440, 600};
inline constexpr float kResultTitleDrop = 62;

/// Puts each winner screen beside the winner, whom the camera closes in on: in a wide view it
/// stands on the loser's side at the screen's edge (a draw on the left), in a tall view on the
/// floor under the fighters' heads. The timed result's shared title goes onto the winner screen that shows (unseen
/// until one does), the rate prompt over that screen, and the cheer's confetti starts over the winner.
class ResultLayout : public Behaviour {
 public:
  Ref<HUDController> hud;
  Ref<GameObject> winnerLabel;
  /// The match stats, which take the winner screen's place as the rate prompt does.
  Ref<GameObject> statsPanel;
  void onFrame() override;

 private:
  void aimConfetti(const HUDController& h, const GameObject* shown);
  FighterLookup heads_{headTag};
};

/// Writes the score as it stands into labels that sit on panels hidden during play: the final
/// score of each winner screen, and the clock, score and lives of the pause panel (where the
/// match's own readouts are hidden).
class ScoreReadout : public Behaviour {
 public:
  struct Final {
    Ref<GameObject> score, caption;
  };
  std::vector<Final> finalScores;
  Ref<GameObject> pauseClock, pauseScore, pauseLives;
  void onStart() override;
  void onFrame() override;

 private:
  /// Held from the start: the clock's group is hidden while the pause panel shows.
  Ref<TimerMode> clock_;
  /// The figures the labels show: the mode, the score, the clock's whole seconds (timed) or the
  /// round, the lives (real).
  struct Shown {
    bool timed = false;
    int red = 0, blue = 0;
    long long clockOrRound = 0;
    int leftLives = 0, rightLives = 0;
    bool operator==(const Shown&) const = default;
  };
  static constexpr long long kNoClock = -1;
  Shown shown_;
  bool written_ = false;
};

/// Writes the match stats into the stats panel's table while it shows.
class StatsReadout : public Behaviour {
 public:
  /// One row a figure: the label of each side's value.
  struct Row {
    Ref<GameObject> red, blue;
  };
  std::vector<Row> rows;                    // punches, hits, accuracy, best run, time down
  std::vector<Ref<GameObject>> roundLines;  // real mode: each round's hits, up to three
  /// Writes the figures into the labels now: the panel's own frames start only on the frame after
  /// it is shown, and the frame that shows it must not show an empty table.
  void refresh();
  void onFrame() override { refresh(); }
};

}  // namespace ka::content
