#pragma once
// Real mode: three lives a round, round wins, the next round, the round labels.

#include "platform/engine.h"

namespace ka {

class Audio;
class HUDController;

/// The lives of both fighters in this round, and the end of the round.
class RealMode : public Behaviour {
 public:
  /// Lives left in this round.
  static inline int leftLifes = 0;
  static inline int rightLifes = 0;
  /// Snapshots taken before a position reset.
  static inline int saveLeftLifes = 0;
  static inline int saveRightLifes = 0;
  /// The arena carried from one real-mode scene load to the next.
  static inline int levelId = 0;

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
  static void ResetPositions(Engine& e);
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
class RealModeTextBlue final : public RoundWins {
 public:
  static inline bool enableCoroutine = false;
  static inline bool showRealModeWinner = false;
  static inline int score = 0;
  RealModeTextBlue() : RoundWins(enableCoroutine, showRealModeWinner, score) {}
  /// A round win for blue.
  static void AddScore();
};

/// Rounds won by the red fighter.
class RealModeTextRed final : public RoundWins {
 public:
  static inline bool enableCoroutine = false;
  static inline bool showRealModeWinner = false;
  static inline int score = 0;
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

class RoundText final : public RoundLabel {
 public:
  static inline bool roundReloaded = false;
  /// The number of the current round, from 1.
  static inline int roundCounter = 1;
  RoundText() : RoundLabel(roundReloaded) {}
};

class RoundText2 final : public RoundLabel {
 public:
  static inline bool roundReloaded = false;
  RoundText2() : RoundLabel(roundReloaded) {}
};

}  // namespace ka
