#pragma once
// The achievement book: one per run, kept across scene loads. It loads the earned achievements from
// the saved store, awards each at most once with a notification, awards the last one once the
// other twenty are earned, counts matches, wins, draws and punches, and keeps the match music going.

#include <array>
#include <vector>

#include "core/game_state.h"
#include "core/punch_tally.h"
#include "platform/audio/audio.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/template.h"

namespace ka {

class ads : public Behaviour, public state::ads, public PunchTally {
 public:
  static constexpr int kAchievements = 21;
  static constexpr int kKingId = 20;

  // ---- Set in the scene ----
  /// The match music: a random one of these plays.
  std::vector<ClipRef> audioList;
  /// The track playing (its place in `audioList`, -1 before the first), and the real time it
  /// began: what keeps the music's other layers in step with it.
  int musicTrack = -1;
  double musicStarted = 0;
  /// One notification template per achievement, in id order.
  std::array<Template, kAchievements> notifications;
  /// The earned list: entry id is 1 when earned.
  std::array<int, kAchievements> boolList{};

  // ---- Hooks ----
  void onCreate() override;
  void onStart() override;
  void onFrame() override;

  /// Reloads the earned list from the saved store.
  void CheckForAchievements();

  // ---- Awards, by id ----
  void AchFirstPunch();      // 0
  void AchPlay5Matches();    // 1
  void AchFirstWin();        // 2
  void AchSuperFast();       // 3
  void AchReferee();         // 4
  void Ach100Punches();      // 5
  void AchPlay10Matches();   // 6
  void AchWin10Matches();    // 7
  void AchRabbitSpeed();     // 8
  void AchNobodyWins();      // 9
  void Ach250Punches();      // 10
  void AchPlay25Matches();   // 11
  void AchWin25Matches();    // 12
  void AchLightSpeed();      // 13
  void AchLooking();         // 14
  void Ach500Punches();      // 15
  void AchPlay100Matches();  // 16
  void AchWin50Matches();    // 17
  void AchCheaterSpeed();    // 18
  void AchKeepCalm();        // 19
  /// Starts the award of id 20, three seconds of real time later.
  void AchKing();
  /// Recounts the earned list; awards id 20 when twenty are earned.
  void AchKingChecker();

  /// Deletes every key of the saved store and reloads the earned list.
  void AAAAAAAAAAAAAAAAAAAAAAASETTTTTTTTTTTTTTTTT();

  /// Starts a random one of the first two match tracks, when music is on.
  void PlayMusic();

  // ---- Counters and triggers ----
  void OneMorePunch();
  /// The player's blows count as punches in one-player games; red's foot earns the first punch
  /// in any game.
  void punchLanded(Side side, bool fist) override;
  void OneMoreGame();
  void OneMoreWin();
  void OneMoreEqual();
  void ZeroZeroEqual();
  void CheckForSomeone();

  /// Awards by id, 0 to 19 (the award operations above call it).
  void award(int id);

 private:
  Routine AchKingIEnumerator();
  Routine DeleteItIsAch();
  void showNotification(int id);
  /// Raises a counter, logs it and awards the highest threshold reached.
  struct Threshold {
    int atLeast;
    int id;
  };
  void count(const char* key, const char* logPrefix, std::initializer_list<Threshold> highestFirst);
};

/// A notification of an award: kept across loads, removed three seconds of real time after its
/// first frame, whatever scene is active.
class AchNotification : public Behaviour {
 public:
  void onCreate() override;
  void onStart() override;
  void PlaySound();

 private:
  Routine StartPunchCrazyMode();
};

}  // namespace ka
