#include "achievements/ads.h"

#include "core/coroutine_util.h"
#include "core/game_state.h"
#include "core/match_judge.h"
#include "core/saved_keys.h"
#include "platform/engine/sound.h"
#include "platform/engine/world.h"

namespace ka {

namespace {
// Awards whose king check runs at once; ids 0 and 1 leave it to the next check.
constexpr bool kKingCheck[ads::kAchievements] = {false, false, true, true, true, true, true, true, true, true, true,
                                                 true,  true,  true, true, true, true, true, true, true, false};
}  // namespace

// ---- Life ----

void ads::onCreate() {
  engine().keepAcrossLoads(gameObject());
  // The copy that a later load of the first scene brings along removes itself; the first keeps
  // its earned list and its music.
  if (engine().count<ads>() > 1) {
    engine().destroy(gameObject());
    return;
  }
  // Loaded now as well, so a match set-up that starts before the book's first frame sees it.
  CheckForAchievements();
}

void ads::onStart() {
  CheckForAchievements();
  // A run that ended during the last award's three-second wait wrote "AchKing" but never "20";
  // without this the last achievement could never be earned again.
  const bool interrupted = engine().store().get(keys::AchKing, 0) != 0 && boolList[kKingId] == 0;
  AchKingChecker();
  if (interrupted && kingCounter == 0) AchKing();
}

void ads::onFrame() {
  SoundEmitter* music = gameObject().get<SoundEmitter>();
  if (!music) return;
  // A match is on where its judge is; the music is the match's.
  if (engine().find<MatchJudge>() && state::HUDController::enableMusic) {
    const int level = state::HUDController::levelId;
    if (level >= 1 && level <= 4 && !music->isPlaying()) PlayMusic();
  } else {
    music->stop();
  }
}

void ads::PlayMusic() {
  if (!state::HUDController::enableMusic) return;
  SoundEmitter* music = gameObject().get<SoundEmitter>();
  // With no tracks there is nothing to pick, and the match's random sequence is left alone:
  // otherwise the step, which asks every frame while nothing plays, would draw once a frame.
  if (!music || audioList.empty()) return;
  const int drawn = engine().random().range(0, 2);
  if (drawn >= int(audioList.size())) return;
  // Every track as long as the drawn one may play in its place, picked by the sound's own
  // sequence: the music then ends when it would have, and with it comes the match's next draw,
  // so the fight is the same whichever track is heard.
  std::vector<int> twins;
  for (int k = 0; k < int(audioList.size()); ++k)
    if (audioList[size_t(k)] && audioList[size_t(drawn)] &&
        audioList[size_t(k)]->length() == audioList[size_t(drawn)]->length())
      twins.push_back(k);
  const int i = twins.size() > 1 ? twins[size_t(engine().soundRandom().range(0, int(twins.size())))] : drawn;
  music->setClip(audioList[size_t(i)]);
  music->play();
  musicTrack = i;
  musicStarted = clock().realTime();
}

void ads::CheckForAchievements() {
  for (int id = 0; id < kAchievements; ++id) boolList[size_t(id)] = engine().store().get(keys::achievement(id), 0);
}

// ---- Awards ----

void ads::award(int id) {
  if (id < 0 || id >= kKingId) return;
  if (boolList[size_t(id)] != 0) return;
  engine().store().set(keys::achievement(id), 1);
  showNotification(id);
  boolList[size_t(id)] = 1;
  if (kKingCheck[id]) AchKingChecker();
}

void ads::showNotification(int id) {
  const Template& t = notifications[size_t(id)];
  GameObject* note = t ? &engine().spawn(t, Vec3{0, 0, transform().position3().z}, 0) : nullptr;
  itIsAch = true;
  startRoutine(DeleteItIsAch());
  if (GameObject* canvas = engine().findWithTag("canvas"); canvas && note)
    note->transform().setParent(&canvas->transform(), false);
}

void ads::AchKingChecker() {
  kingCounter = 20;
  for (int entry : boolList)
    if (entry == 1) --kingCounter;
  if (kingCounter != 0) return;
  if (engine().store().get(keys::AchKing, 0) != 0) return;
  engine().store().set(keys::AchKing, 1);
  AchKing();
}

void ads::AchKing() {
  if (boolList[kKingId] == 0) startRoutine(AchKingIEnumerator());
}

Routine ads::AchKingIEnumerator() {
  co_await startRoutine(CoroutineUtil::WaitForRealSeconds(3));
  engine().store().set(keys::achievement(kKingId), 1);
  showNotification(kKingId);
  boolList[kKingId] = 1;
}

Routine ads::DeleteItIsAch() {
  co_await startRoutine(CoroutineUtil::WaitForRealSeconds(3));
  if (itIsAch) itIsAch = false;
}

void ads::AAAAAAAAAAAAAAAAAAAAAAASETTTTTTTTTTTTTTTTT() {
  engine().store().deleteAll();
  CheckForAchievements();
}

void ads::AchFirstPunch() { award(0); }
void ads::AchPlay5Matches() { award(1); }
void ads::AchFirstWin() { award(2); }
void ads::AchSuperFast() { award(3); }
void ads::AchReferee() { award(4); }
void ads::Ach100Punches() { award(5); }
void ads::AchPlay10Matches() { award(6); }
void ads::AchWin10Matches() { award(7); }
void ads::AchRabbitSpeed() { award(8); }
void ads::AchNobodyWins() { award(9); }
void ads::Ach250Punches() { award(10); }
void ads::AchPlay25Matches() { award(11); }
void ads::AchWin25Matches() { award(12); }
void ads::AchLightSpeed() { award(13); }
void ads::AchLooking() { award(14); }
void ads::Ach500Punches() { award(15); }
void ads::AchPlay100Matches() { award(16); }
void ads::AchWin50Matches() { award(17); }
void ads::AchCheaterSpeed() { award(18); }
void ads::AchKeepCalm() { award(19); }

// ---- Counters and triggers ----

void ads::count(const char* key, const char* logPrefix, std::initializer_list<Threshold> highestFirst) {
  SavedStore& store = engine().store();
  keys::raiseCounter(store, key);
  // Every reading goes back to the store: the value is the one just written.
  engine().log().line(logPrefix + std::to_string(store.get(key, 0)));
  for (const Threshold& t : highestFirst)
    if (store.get(key, 0) >= t.atLeast) {
      award(t.id);
      return;
    }
}

void ads::OneMoreGame() {
  count(keys::GamePlays, "GamePlays = ", {{100, 16}, {25, 11}, {10, 6}, {5, 1}});
  engine().saveNow();  // a match's result is the progress a player would miss most
}

void ads::OneMoreWin() { count(keys::GameWins, "GameWins = ", {{50, 17}, {25, 12}, {10, 7}, {1, 2}}); }

void ads::OneMoreEqual() { count(keys::GameEqual, "GameEqual = ", {{1, 9}}); }

void ads::OneMorePunch() {
  SavedStore& store = engine().store();
  if (store.get(keys::FirstPunch, 0) == 0) {
    AchFirstPunch();
    keys::setFlag(store, keys::FirstPunch);
  }
  count(keys::Punches, "Punches = ", {{500, 15}, {250, 10}, {100, 5}});
}

void ads::punchLanded(Side side, bool fist) {
  if (side == Side::Red && !fist)
    AchFirstPunch();
  else if (side == Side::Blue && state::HUDController::SetComputerAi)
    OneMorePunch();
}

void ads::ZeroZeroEqual() {
  SavedStore& store = engine().store();
  if (store.get(keys::ZeroZeroEqual, 0) != 0) return;
  keys::setFlag(store, keys::ZeroZeroEqual);
  AchKeepCalm();
}

void ads::CheckForSomeone() {
  SavedStore& store = engine().store();
  if (store.get(keys::GotLookingAch, 0) != 0) return;
  for (int n = 1; n <= 6; ++n)
    if (store.get(keys::boxer(n), 0) != 1) return;
  AchLooking();
  keys::setFlag(store, keys::GotLookingAch);
}

// ---- Notification ----

void AchNotification::onCreate() { engine().keepAcrossLoads(gameObject()); }

void AchNotification::onStart() {
  if (state::HUDController::enableSound) PlaySound();
  startRoutine(StartPunchCrazyMode());
}

void AchNotification::PlaySound() {
  if (SoundEmitter* s = gameObject().get<SoundEmitter>()) s->play();
}

Routine AchNotification::StartPunchCrazyMode() {
  co_await startRoutine(CoroutineUtil::WaitForRealSeconds(3));
  engine().log().line("deleting ach notification");
  engine().destroy(gameObject());
}

}  // namespace ka
