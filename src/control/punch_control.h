#pragma once
// What a press and a release of a fighter's punch button do, shared by the red and the blue control.

#include <vector>

#include "platform/audio/audio.h"
#include "platform/engine/behaviour.h"

namespace ka {

class LegJoint;
class HandLimb;
class ArmLimb;
class BodyBalance;

class PunchControl : public Behaviour {
 public:
  /// The punch sounds; the first four are used.
  std::vector<ClipRef> ad;
  /// Which fist the next punch uses: false the front fist, true the back fist.
  bool backHand = false;

  /// The fighter's limbs, looked up once at the start. Held weakly: a fighter replaced during the
  /// scene (RefreshCharacters) leaves them empty rather than dangling, and the control then does
  /// nothing.
  Ref<LegJoint> legC;
  Ref<HandLimb> handC;
  Ref<ArmLimb> armC;
  Ref<HandLimb> backHandC;
  Ref<ArmLimb> backArmC;

  /// A random one of the first four punch sounds.
  void PlayPunchSound();
  /// No effect: the guard is the limbs' return on release.
  void GuardButton() {}

 protected:
  enum class Order { HandFirst, ArmFirst };
  PunchControl(bool& itIsKick, int& thrown, Order order) : itIsKick_(itIsKick), thrown_(thrown), order_(order) {}
  /// One punch: the next fist, the kick in kick mode, the hop, the sound.
  void punch(BodyBalance& body);
  /// All four limbs back to guard; the leg first (red) or last (blue) in kick mode.
  void release(bool legFirst);
  /// Every limb the control commands is still there.
  bool limbsThere() const { return legC && handC && armC && backHandC && backArmC; }

 private:
  bool& itIsKick_;
  /// Counts every punch thrown, a press in the frame of a release too.
  int& thrown_;
  Order order_;
};

}  // namespace ka
