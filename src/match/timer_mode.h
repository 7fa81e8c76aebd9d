#pragma once
// Crazy and kick mode: the 30-second clock, the points, and the result labels.

#include "core/game_state.h"
#include "platform/engine/behaviour.h"
#include "platform/ui/ui.h"

namespace ka {

/// The match clock. It also carries out position resets: it saves the time left, the points and
/// the arena and reloads the scene.
class TimerMode : public Behaviour, public state::TimerMode {
 public:
  /// Time left in this scene.
  float timer = 0;
  Label* text = nullptr;

  void onStart() override;
  void onFrame() override;
  /// The length of the next clock.
  static void TimerTime(float timeToAdd) { saveTime = timeToAdd; }
};

/// A side's point label: never below 0, shown each frame.
class PointsLabel : public Behaviour {
 public:
  Label* text = nullptr;
  void onStart() override { text = gameObject().get<Label>(); }
  void onFrame() override;

 protected:
  explicit PointsLabel(int& score) : score_(score) {}

 private:
  int& score_;
};

/// The blue fighter's points in a crazy or kick match.
class BlueKickScore final : public PointsLabel, public state::BlueKickScore {
 public:
  BlueKickScore() : PointsLabel(score) {}
  /// Adds points; the red head recoils.
  static void AddPoints(int pointToAdd);
  static void Reset() { score = 0; }
};

/// The red fighter's points in a crazy or kick match.
class RedKickScore final : public PointsLabel, public state::RedKickScore {
 public:
  RedKickScore() : PointsLabel(score) {}
  /// Adds points; the blue head recoils.
  static void AddPoints(int pointToAdd);
  static void Reset() { score = 0; }
};

/// The result of a timed match, while it is due.
class WinnerText : public Behaviour {
 public:
  Label* text = nullptr;
  void onStart() override { text = gameObject().get<Label>(); }
  void onFrame() override;
  void WhoIsWinner();
};

/// Who won by the points, every frame.
class FatalityScreenText : public Behaviour {
 public:
  Label* text = nullptr;
  void onStart() override { text = gameObject().get<Label>(); }
  void onFrame() override;
};

}  // namespace ka
