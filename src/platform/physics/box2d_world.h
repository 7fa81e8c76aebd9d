#pragma once
// The world the bodies step in, kept by Box2D: the engine's PhysicsWorld for every world it runs.

#include <memory>
#include <vector>

#include "platform/engine/physics_world.h"

namespace ka {

class Box2DWorldImpl;

class Box2DWorld final : public PhysicsWorld {
 public:
  Box2DWorld();
  ~Box2DWorld() override;

  void setGravity(Vec2 g) override;
  Vec2 gravity() const override;
  void setLayersCollide(int a, int b, bool collide) override;
  bool layersCollide(int a, int b) const override;
  void resetLayers() override;
  bool overlapCircle(Vec2 center, float radius, LayerMask mask) const override;
  /// 8 velocity and 3 position iterations.
  void step(float seconds) override;
  double solverMilliseconds() const override { return solverMs_; }
  void takeContacts(std::vector<ContactBegin>& out) override;
  void followBodies() override;

  Box2DWorldImpl& impl() { return *impl_; }

 private:
  std::unique_ptr<Box2DWorldImpl> impl_;
  double solverMs_ = 0;
};

}  // namespace ka
