#pragma once
// The engine: owns the world (platform/engine/world.h) with its physics, the bridge over Box2D,
// and its interface, the kit's UiSystem, and runs its frames, for the front ends, the tests and
// the benchmarks.
//
// One frame, in this order:
//   1. Clocks: the real clock advances by the real frame time; game time by that time, capped at
//      0.25 s, times the time scale.
//   2. Start pass: behaviours waiting for their first frame start, in behaviour order.
//   3. Physics: while a whole fixed step (0.02 s of game time) has accumulated, the step hooks run,
//      the world steps, transforms follow their bodies, and the contacts that began in that step
//      reach the behaviours of both objects. At time scale 0 there are no steps.
//   4. Input: presses, releases and clicks reach the controls.
//   5. Frame hooks; then animators and particle effects move on.
//   6. Routine pass.
//   7. View check: drawn objects that left the camera's view tell their behaviours.
//   8. Drawing (only when a front end asks for it).
//   9. End of frame: destructions, then a requested scene load, then the saved store is written
//      if it changed.
// While a stand-in is shown (World::standIn), a frame is: the real clock only, input, the
// stand-in's own step, drawing its picture under the live interface, the end of frame.

#include <string>
#include <vector>

#include "platform/engine/world.h"
#include "platform/ui/ui_system.h"

namespace ka {

class Engine final : public World {
 public:
  explicit Engine(EngineServices services = {});
  ~Engine();

  // ---- Scenes ----
  void registerScene(std::string name, SceneBuilder builder);
  std::vector<std::string> sceneNames() const;
  /// Loads at once; for the first scene, before the first frame.
  void loadSceneNow(std::string_view name);

  // ---- The frame ----
  /// Runs one frame. With a painter, the frame is drawn at its drawing step.
  void frame(double realFrameTime, Painter* painter = nullptr);
  /// Frames whose game time would pass `seconds` run in equal parts no longer than that, each
  /// part a whole frame for the behaviours (clocks, start pass, physics, input, hooks, routines,
  /// end of frame) under the one frame number, drawn once at the end. Behaviours that act once a
  /// frame (a righting torque for the next physics step) then keep up with the physics at a low
  /// frame rate. 0, the default: every frame runs whole.
  void setLongestFramePart(double seconds) { longestPart_ = seconds; }
  /// Draws the current state: the world through the main camera, then the interface on top.
  void render(Painter& painter);

  // ---- For the front ends ----
  /// The interface over the world, where the devices' raw input goes.
  UiSystem& ui() { return UiSystem::of(*this); }
  const UiSystem& ui() const { return UiSystem::of(*this); }
  void setScreenSize(int width, int height);
  /// Screen pixels per unit of the player's; a ratio of 0 or less is ignored.
  void setPixelRatio(float ratio);
  bool resultShown() const { return resultShownAt_ >= 0; }
  double resultShownAt() const { return resultShownAt_; }

 private:
  void startPass();
  void physicsPhase();
  void framePhase();
  void viewCheck();
  void framePart(double realTime, bool first, double gameCap, Painter* painter);
  void endOfFrame();
  void saveStore();
  double longestPart_ = 0;
  void freeDestroyed();
  void performLoad();
};

}  // namespace ka
