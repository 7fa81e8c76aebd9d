#pragma once
// Which layer a hand's glove is on: its side's punch layer while a punch is under way, or while the
// guard has stood too long without one, its guard layer otherwise (see layers.h for what each meets).

#include "core/side.h"
#include "fighter/limb_tables.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/object.h"

namespace ka::content {

class GuardLayer final : public Behaviour {
 public:
  Side side = Side::Red;
  int punching = 0;
  int guarding = 0;
  /// The hand's blocking forearm, and its layers in guard and while punching.
  Ref<GameObject> forearm;
  int blocking = 0;
  int passing = 0;
  /// Seconds of game time after a punch ends before the guard blocks again.
  double recovery = limbs::kGuardRecovery;
  /// Seconds of game time the guard blocks without a punch from its fighter.
  double held = limbs::kGuardHeld;

  void onStart() override;
  // Before each physics step, so that the step meets the punch or the guard of this very moment,
  // whether the press came from the input before the frame or from a computer during it.
  void onStep() override { follow(); }

 private:
  void follow();
  double punchEnded_ = -1e9;
  /// How a glove whose guard has gone is drawn.
  static constexpr Color kStaleTint{0.62f, 0.62f, 0.68f, 1};
  bool stale_ = false;
  double lastPunch_ = 0;  // the scene's start, or the last step a punch of its fighter was under way
  bool wasPunching_ = false;
};

}  // namespace ka::content
