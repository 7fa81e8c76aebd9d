#pragma once
// The match camera: glides sideways at a fixed top speed to stay centred between the fighters and
// zooms at a quarter of that speed towards the size the game state asks for.

#include <vector>

#include "core/game_state.h"
#include "platform/audio/audio.h"
#include "platform/engine/behaviour.h"

namespace ka {

class MainCamera : public Behaviour, public state::MainCamera {
 public:
  /// Room added on each side of the framed span, in world units.
  float margin = 1.5f;
  /// Top speed of the sideways glide, in world units per second; the zoom goes at a quarter of it.
  float smoothSpeed = 40;
  /// The two followed bodies.
  Ref<Transform> f1, f2;
  /// Edges of the framed span.
  float xL = 0, xR = 0;
  /// Music for PlayMusic().
  std::vector<ClipRef> audioList;

  void onStart() override;
  void onFrame() override;
  /// Starts a random track of the list, when music is on and none is playing.
  void PlayMusic();

 private:
  void calcScreen(const Transform* p1, const Transform* p2);
};

/// Moves `from` towards `to` by at most `step`, never past it.
float moveTowards(float from, float to, float step);

}  // namespace ka
