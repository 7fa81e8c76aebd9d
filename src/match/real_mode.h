#pragma once
// Real mode: three lives a round, round wins, the next round, the round labels.

#include "core/game_state.h"
#include "platform/engine/behaviour.h"
#include "platform/ui/ui.h"

namespace ka {

class Audio;
class HUDController;

/// The lives of both fighters in this round, and the end of the round.
class RealMode : public Behaviour, public state::RealMode {
 public:
  Ref<GameObject> leftLifeOne, leftLifeTwo, leftLifeThree;
  Ref<GameObject> rightLifeOne, rightLifeTwo, rightLifeThree;
  /// This scene's round has been decided.
  bool addedScore = false;

  void onStart() override;
  void onFrame() override;
  /// The red fighter was hit on the head.
  void PunchLeft();
  /// The blue fighter was hit on the head.
  void PunchRight();
  void CheckLeft();
  void CheckRight();
  /// A position reset of real mode: lives and arena saved, round labels blanked, scene reloaded.
  static void ResetPositions(World& e);
};

/// One side's round wins and the move to the next round.
class RoundWins : public Behaviour {
 public:
  Ref<Audio> audioPublic;
  Ref<HUDController> hud;
  Label* text = nullptr;

  void onStart() override;
  void onFrame() override;
  /// The whistle.
  void playSound();

 protected:
  RoundWins(bool& enableCoroutine, bool& showRealModeWinner, int& score)
      : enableCoroutine_(enableCoroutine), showRealModeWinner_(showRealModeWinner), score_(score) {}
  static void addScore(int& score, bool& showWinner, bool& enableCoroutine, bool& itIsKick);

 private:
  Routine LoadNewRaund();
  bool& enableCoroutine_;
  bool& showRealModeWinner_;
  int& score_;
};

/// Rounds won by the blue fighter.
class RealModeTextBlue final : public RoundWins, public state::RealModeTextBlue {
 public:
  RealModeTextBlue() : RoundWins(enableCoroutine, showRealModeWinner, score) {}
  /// A round win for blue.
  static void AddScore();
};

/// Rounds won by the red fighter.
class RealModeTextRed final : public RoundWins, public state::RealModeTextRed {
 public:
  RealModeTextRed() : RoundWins(enableCoroutine, showRealModeWinner, score) {}
  static void AddScore();
};

/// A round label: the round's number, or a blank when a round resumes after a position reset.
class RoundLabel : public Behaviour {
 public:
  Label* text = nullptr;
  void onStart() override;

 protected:
  explicit RoundLabel(bool& reloaded) : reloaded_(reloaded) {}

 private:
  bool& reloaded_;
};

class RoundText final : public RoundLabel, public state::RoundText {
 public:
  RoundText() : RoundLabel(roundReloaded) {}
};

class RoundText2 final : public RoundLabel, public state::RoundText2 {
 public:
  RoundText2() : RoundLabel(roundReloaded) {}
};

}  // namespace ka
