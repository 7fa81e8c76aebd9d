#pragma once
// The computer's level on the mode select page: three buttons, shown in one-player games, the
// chosen one lit. The choice is the game state's and the saved store's, so the next start of the
// game offers it again.

#include "core/computer_level.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/object.h"

namespace ka {

class LevelChoice final : public Behaviour {
 public:
  /// The three buttons, by level, and the row that holds them with its caption.
  Ref<GameObject> buttons[3];
  Ref<GameObject> row;

  void onStart() override;
  void onFrame() override;
  void choose(ComputerLevel level);

 private:
  void light();
  bool shown_ = false;
};

}  // namespace ka
