#pragma once
// Timed routines: C++20 coroutines owned by the behaviour that starts them.
//
//   Routine Blink() {
//     for (;;) { flip(); co_await seconds(0.5); }
//   }
//   ...  startRoutine(Blink());
//
// Starting a routine runs it at once up to its first wait. The waits:
//   co_await nextFrame();          resumes in the next frame's routine pass
//   co_await seconds(t);           resumes in the first routine pass at which game time has reached
//                                  the end; stands still at time scale 0
//   co_await startRoutine(Other()) the caller resumes in the same pass in which Other ends, and
//                                  at once if it ended in its first run
//   co_await Other()               the same, Other owned by the same behaviour
// A routine ends, never to resume, when stopped, when its behaviour is destroyed or its scene
// unloaded. Hiding its object does not stop it. A routine whose awaited routine was stopped on its
// own waits on forever (until it is stopped itself).
//
// Pass parameters by value and never write a capturing lambda as a coroutine: the frame outlives
// the call that made it.

#include <cstdint>
#include <exception>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/files/coroutine.h"

namespace ka {

class Behaviour;
class RoutineScheduler;
struct RoutineSlot;

class Routine {
 public:
  struct promise_type;
  using Handle = co::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    co::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    RoutineSlot* slot = nullptr;
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    co::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  /// A routine that was never started is simply dropped.
  ~Routine();

  Handle release() {
    auto h = h_;
    h_ = {};
    return h;
  }

  /// `co_await Other()` starts Other on the caller's behaviour and waits for it to end.
  struct Awaiter {
    Handle child;
    uint64_t childId = 0;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle caller);
    void await_resume() const noexcept {}
  };
  Awaiter operator co_await() && { return Awaiter{release()}; }

 private:
  explicit Routine(Handle h) : h_(h) {}
  Handle h_;
};

/// Names a started routine, to stop it or to wait for it. Empty (id 0) when nothing was started.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;

  bool await_ready() const noexcept { return id == 0; }
  bool await_suspend(Routine::Handle caller);
  void await_resume() const noexcept {}
};

/// Resumes in the next frame's routine pass.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle caller);
  void await_resume() const noexcept {}
};
inline NextFrame nextFrame() { return {}; }

/// Resumes once game time has advanced by the given seconds (in a later routine pass).
struct GameSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle caller);
  void await_resume() const noexcept {}
};
inline GameSeconds seconds(double s) { return {s}; }

/// Where a routine stands. Owned by the scheduler; the coroutine frame is freed in a sweep,
/// never while it runs.
struct RoutineSlot {
  enum class Wait { Running, Frame, GameTime, Routine, Done };
  uint64_t id = 0;
  Routine::Handle handle;
  Behaviour* owner = nullptr;
  RoutineScheduler* scheduler = nullptr;
  Wait wait = Wait::Running;
  int64_t resumeFrame = 0;    // Frame: resume in a pass of this frame or later
  double resumeAt = 0;        // GameTime: game time to reach
  int64_t suspendedPass = 0;  // never resume in the pass that suspended it
  uint64_t awaiting = 0;      // Routine: the id waited on
  uint64_t continuation = 0;  // the routine waiting on this one
  bool stopped = false;
};

/// Runs every routine of one engine.
class RoutineScheduler {
 public:
  /// Reads the frame counter and game time from the engine's clock.
  explicit RoutineScheduler(const class Clock& clock) : clock_(clock) {}
  ~RoutineScheduler();

  RoutineHandle start(Behaviour& owner, Routine routine);
  void stop(RoutineHandle h);
  void stopAll(const Behaviour& owner);
  /// True while the routine has neither ended nor been stopped.
  bool running(RoutineHandle h) const;
  /// Routines of this behaviour that are still running.
  size_t count(const Behaviour& owner) const;
  size_t size() const { return slots_.size(); }

  /// The frame's routine pass: resumes every routine whose wait is over, in behaviour order.
  void runPass();
  /// Frees the frames of routines that ended or were stopped.
  void sweep();

  // Used by the awaiters.
  RoutineSlot* slot(uint64_t id) const;
  int64_t passIndex() const { return pass_; }
  const Clock& clock() const { return clock_; }
  RoutineHandle startChild(Behaviour& owner, Routine::Handle h);
  void resume(RoutineSlot& s);
  void sweepLater() { dirty_ = true; }

 private:
  const Clock& clock_;
  uint64_t nextId_ = 1;
  int64_t pass_ = 0;
  std::unordered_map<uint64_t, std::unique_ptr<RoutineSlot>> slots_;
  std::vector<RoutineSlot*> order_;  // creation order
  bool dirty_ = false;
};

}  // namespace ka
