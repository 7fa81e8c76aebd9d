#pragma once
// The guide over a person's very first match: three cards (press to punch, a punch also hops,
// your side of the screen is your button) over the paused match, each skippable, shown once and
// remembered in the saved store. How to Play shows the same cards again.

#include <array>

#include "core/game_state.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/object.h"

namespace ka {

class FirstMatchGuide : public Behaviour, public state::FirstMatchGuide {
 public:
  static constexpr int kCards = 3;
  /// The panel, and each card's group in it.
  Ref<GameObject> panel;
  std::array<Ref<GameObject>, kCards> cards;
  /// The last card's line, which says where each player's button is.
  Ref<GameObject> sidesLine;
  /// The NEXT button's caption, "FIGHT!" on the last card.
  Ref<GameObject> nextCaption;

  void onFrame() override;
  /// The cards again, from How to Play: over whatever is up, nothing paused or remembered.
  void showAgain();
  void next();
  void skip() { end(); }
  bool showing() const { return card_ >= 0; }
  int card() const { return card_; }

 private:
  void show(int card);
  void end();
  bool checked_ = false;
  bool firstMatch_ = false;  // this showing is the first match's: it pauses and is remembered
  int card_ = -1;
};

}  // namespace ka
