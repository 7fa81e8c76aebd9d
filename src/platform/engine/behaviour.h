#pragma once
// Behaviours: the game's code, attached to scene objects and called at fixed moments.
//
// The hooks, each optional:
//   onCreate()       once, when the object is first active in the hierarchy (for a spawned or
//                    loaded tree: after the whole tree is built and placed)
//   onStart()        once, in the next start pass after creation, if the object is active then;
//                    a behaviour hidden before its turn starts when it is shown again
//   onFrame()        each frame, once started, while active in the hierarchy
//   onStep()         each physics step (0.02 s of game time), once started, while active
//   onContactBegin() after the step in which one of the object's colliders began touching another
//   onLeaveView()    when a drawn object that was in the camera's view is not any more
//   onDestroy()      at the end of the frame in which the object was destroyed (if it was created)
//
// Order among behaviours: class priority (`static constexpr int kPriority`, lower first, default 0),
// then creation order. The start pass and the frame and step hooks all follow it.

#include <functional>
#include <string>
#include <unordered_map>

#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace ka {

class Clock;

class Behaviour : public Component {
 public:
  virtual void onCreate() {}
  virtual void onStart() {}
  virtual void onFrame() {}
  virtual void onStep() {}
  virtual void onContactBegin(GameObject& other) { (void)other; }
  virtual void onLeaveView() {}
  virtual void onDestroy() {}

  /// Runs the routine at once up to its first wait; it then belongs to this behaviour.
  RoutineHandle startRoutine(Routine routine);
  /// Starts the routine registered under this name; an unknown name starts nothing.
  RoutineHandle startRoutine(const std::string& name);
  /// Registers a routine maker under a name, for startRoutine(name).
  void registerRoutine(std::string name, std::function<Routine()> make);
  void stopRoutine(RoutineHandle h);
  void stopAllRoutines();
  bool routineRunning(RoutineHandle h) const;

  int priority() const { return priority_; }
  bool created() const { return created_; }
  bool started() const { return started_; }
  /// Live: on an object that is live (not destroyed, active in the hierarchy).
  bool live() const { return gameObject().live(); }

  /// Shortcuts into the engine.
  const Clock& clock() const;

 protected:
  int attachRank() const final { return 4; }

 private:
  friend class Engine;
  friend class World;
  friend class GameObject;
  int priority_ = 0;
  bool created_ = false;
  bool started_ = false;
  bool pendingStart_ = false;
  uint64_t passedOverIn_ = 0;  // the start pass that found its object hidden before its turn
  std::unordered_map<std::string, std::function<Routine()>> named_;
};

}  // namespace ka
