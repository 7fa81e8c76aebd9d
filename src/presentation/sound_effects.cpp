#include "presentation/sound_effects.h"

#include "core/game_state.h"
#include "platform/engine/sound.h"
#include "platform/engine/world.h"

namespace ka {

void Audio::PlayWhisstle() {
  SoundEmitter* s = gameObject().get<SoundEmitter>();
  if (state::HUDController::enableSound && s && !s->isPlaying()) {
    s->play();
    return;
  }
  engine().log().line("there is no audisource! or audio is playing");
}

void Arena::playSound() {
  if (!state::HUDController::enableSound) return;
  if (SoundEmitter* s = gameObject().get<SoundEmitter>()) s->play();
  // Real mode always ends with a winner; a timed match may end level.
  const bool win = !state::ads::crazyMode || state::BlueKickScore::score != state::RedKickScore::score;
  if (SoundEmitter* c = crowd.get(); c && win) c->play();
}

}  // namespace ka
