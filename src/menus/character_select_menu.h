#pragma once
// The character choice: each corner steps through the six characters with wrap-around, shows the
// chosen one at its marker and hands both choices to the match set-up every frame.

#include <cstdint>

#include "core/game_state.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/template.h"

namespace ka {

class CharacterSelectMenu final : public Behaviour, public state::CharacterSelectMenu {
 public:
  /// Where the red (left) and blue (right) previews stand, position and rotation.
  Ref<GameObject> leftPosition, rightPosition;
  /// The red previews of ids 1 to 6, each tagged "Left".
  Template firstLeft, secondLeft, thirdLeft, fourthLeft, fifthLeft, sixthLeft;
  /// The blue previews of ids 1 to 6, each tagged "Right".
  Template firstRight, secondRight, thirdRight, fourthRight, fifthRight, sixthRight;
  /// The chosen ids, 1 to 6 except for the rest of a frame in which an arrow stepped past an end.
  int32_t leftId = 1, rightId = 1;
  /// The previews have been shown on the request of a chosen mode.
  bool played = false;

  void onFrame() override;

  void LeftUp();
  void LeftDown();
  void RightUp();
  void RightDown();
  void LeftChange();
  void RightChange();

 private:
  const Template* leftTemplate(int32_t id) const;
  const Template* rightTemplate(int32_t id) const;
  /// Replaces the preview tagged `tag` by `preview` at `marker`.
  void show(const char* tag, const Template& preview, const Ref<GameObject>& marker);
  /// An id stepped past an end comes round to the other end.
  static bool wrap(int32_t& id);
};

}  // namespace ka
