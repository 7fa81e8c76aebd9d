#pragma once
// The legs: in kick mode every punch also kicks, to one of two positions drawn at random.

#include "fighter/contact_scoring.h"
#include "fighter/limb_tables.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/template.h"
#include "platform/physics/physics.h"

namespace ka {

class LegJoint : public Behaviour {
 public:
  /// Where a kick's hit effect is spawned, and the effect.
  Ref<Transform> effectPoint;
  Template boomEffect;
  HingeJoint* hingeJoint2D = nullptr;
  /// Working copy of the joint's limits. The legs never touch the motor.
  JointAngleLimits limits;
  /// A wide kick's physics layer, which rises past the other's body to the head, and its drawing
  /// order, in front of both fighters' bodies and heads so that the boot is seen landing (-1: the
  /// foot keeps the layer and the order the rig gave it). Once the kick is let go the foot goes back
  /// to its own layer as soon as the leg is clear of what the kick's layer passes (`passes`, the
  /// other's body): a foot that came back to it inside or beyond the other body hooked it.
  int wideKickLayer = -1, wideKickOrder = -1;
  LayerMask passes = 0;

  void onStart() override;
  /// The contact rule of kick mode: a foot on the other head during a punch is a hit, when it came
  /// at the head (Approach).
  void onContactBegin(GameObject& other) override;
  void onStep() override;
  /// How fast the boot closed on a head before the step in which they touched.
  float closingSpeed(GameObject& head) const { return approach_.closingSpeed(head, effectPoint.get()); }
  /// Starts a kick.
  void LegPunch();
  /// Back to the stance.
  void SetStartOptions() { write(table_.stance); }
  /// The foot's own layer, and the boot's radius, as the rig built them.
  int footLayer() const { return footLayer_; }
  float footRadius() const { return footRadius_; }

 protected:
  LegJoint(const LegTable& t, Side side) : table_(t), side_(side) {}

 private:
  void PunchType1() {
    write(table_.wide);
    if (wideKickLayer >= 0) gameObject().setLayer(wideKickLayer);
  }
  void PunchType2() { write(table_.narrow); }
  void write(JointAngleLimits l);
  /// Back on the foot's own layer once the kick that passed the other body is clear of it.
  void landKick();
  const LegTable& table_;
  Side side_;
  Approach approach_;
  int footLayer_ = 0, standOrder_ = 0;
  float footRadius_ = 0;
};

/// The red leg.
class LegController final : public LegJoint {
 public:
  LegController();
};

/// The blue leg.
class RLegController final : public LegJoint {
 public:
  RLegController();
};

}  // namespace ka
