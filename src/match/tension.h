#pragma once
// The music's last push: a harder beat over the match track in the last five seconds of a timed
// match and while a real-mode fighter is down to the last life.

#include <vector>

#include "platform/audio/audio.h"
#include "platform/engine/behaviour.h"

namespace ka {

/// Plays its object's emitter (looping) over the match music while the match is close to its
/// end, starting it on one of the layer's own periods counted from the track's beginning, so it
/// falls in step with the track; faded out when the moment has passed or the music stops.
class MatchTension : public Behaviour {
 public:
  /// One layer per track of the book's `audioList`, in its order; each as long as the period it
  /// keeps step with.
  std::vector<ClipRef> layers;

  void onFrame() override;
  /// The match is close to its end: the last five seconds of a timed match, or a real-mode
  /// fighter on the last life.
  static bool close();

 private:
  bool playing_ = false;
  double trackStarted_ = -1;  ///< the start of the track the layer keeps step with
};

}  // namespace ka
