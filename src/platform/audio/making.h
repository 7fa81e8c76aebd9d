#pragma once
// A clip's samples made a piece at a time, so that a long one (a song) can be made between frames
// without any frame waiting for all of it.
//
//   Making tone(double seconds) {
//     std::vector<float> out = co_await synth::rendering(seconds, ...);  // another's work, and its samples
//     for (...) { ...; co_yield samplesPassed; }                        // a piece done, and how big
//     co_return out;
//   }
//
// The work is counted in samples made or passed over, never in time, so the same budget a frame
// makes the same clips by the same frame on every run; the samples are the same however the work
// is shared out. A recipe that makes its samples in order of time may also say how many of them
// are final so far (`co_yield Making::Shown{work, samples, count}`), so that they can be played
// from the beginning while the rest is made. A Making awaited by another must be awaited at once, and may take its
// arguments by reference: the caller's frame outlives it.

#include <cstddef>
#include <exception>
#include <span>
#include <utility>
#include <vector>

#include "platform/files/coroutine.h"

namespace ka {

class Making {
 public:
  struct promise_type;
  /// A piece of work done, after which the first `count` samples at `samples` are final: they stay
  /// where they are and as they are until the making is done.
  struct Shown {
    size_t work;
    const float* samples;
    size_t count;
  };
  using Handle = co::coroutine_handle<promise_type>;

  struct promise_type {
    std::vector<float> samples;
    std::exception_ptr failed;
    promise_type* root = this;
    co::coroutine_handle<> caller;  // the making that awaits this one
    co::coroutine_handle<> leaf;    // the root's: the innermost making under way
    size_t spent = 0;               // the root's: work done in this run()
    const float* shown = nullptr;   // the root's: the samples said to be final so far
    size_t shownCount = 0;

    Making get_return_object() { return Making(Handle::from_promise(*this)); }
    co::suspend_always initial_suspend() noexcept { return {}; }
    struct Final {
      bool await_ready() noexcept { return false; }
      co::coroutine_handle<> await_suspend(Handle h) noexcept {
        promise_type& p = h.promise();
        if (!p.caller) return co::noop_coroutine();
        p.root->leaf = p.caller;
        return p.caller;
      }
      void await_resume() noexcept {}
    };
    Final final_suspend() noexcept { return {}; }
    co::suspend_always yield_value(size_t work) noexcept {
      root->spent += work;
      return {};
    }
    co::suspend_always yield_value(Shown s) noexcept {
      root->spent += s.work;
      root->shown = s.samples;
      root->shownCount = s.count;
      return {};
    }
    void return_value(std::vector<float> s) { samples = std::move(s); }
    void unhandled_exception() { failed = std::current_exception(); }
  };

  Making(Making&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Making& operator=(Making&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Making(const Making&) = delete;
  Making& operator=(const Making&) = delete;
  ~Making() {
    if (h_) h_.destroy();
  }

  /// Does pieces of the work until at least `budget` of it is done, or all of it; returns how much
  /// was done. A piece is never cut: the last may take the work past the budget.
  size_t run(size_t budget) {
    promise_type& p = h_.promise();
    if (!p.leaf) p.leaf = h_;
    p.spent = 0;
    do p.leaf.resume();
    while (!h_.done() && p.spent < budget);
    if (h_.done() && p.failed) std::rethrow_exception(std::exchange(p.failed, {}));
    return p.spent;
  }
  bool done() const { return h_.done(); }
  /// The samples said to be final so far (see Shown); none from a recipe that does not say.
  std::span<const float> shown() const {
    const promise_type& p = h_.promise();
    return p.shown ? std::span<const float>(p.shown, p.shownCount) : std::span<const float>();
  }
  /// The samples, once done (taken: a second call has none).
  std::vector<float> take() { return std::move(h_.promise().samples); }
  /// All of the work at once, and its samples.
  std::vector<float> finish() {
    if (!done()) run(size_t(-1));
    return take();
  }

  /// `co_await other(...)`: that making's work, done as part of this one's, and its samples.
  struct Awaiter {
    Handle child;
    bool await_ready() const noexcept { return false; }
    co::coroutine_handle<> await_suspend(Handle caller) noexcept {
      promise_type& c = child.promise();
      c.root = caller.promise().root;
      c.caller = caller;
      c.root->leaf = child;
      return child;
    }
    std::vector<float> await_resume() {
      promise_type& c = child.promise();
      if (c.failed) std::rethrow_exception(std::exchange(c.failed, {}));
      return std::move(c.samples);
    }
  };
  Awaiter operator co_await() && { return Awaiter{h_}; }

 private:
  explicit Making(Handle h) : h_(h) {}
  Handle h_;
};

/// How many samples a piece of a long pass over samples takes before it says what it did.
constexpr size_t kMakingPiece = 2048;
/// How many samples of a plain pass (a copy, a mix, a scale, silence written) count as one made by
/// an instrument, which costs some twenty times as much; and of a pass through a filter or a
/// saturation, some five times.
constexpr size_t kPassShare = 16;
constexpr size_t kFilterShare = 4;
/// The work between two frames where clips are made between frames (the browser): a few
/// milliseconds of a mid-range phone's, and a 30-second song made in some 5 seconds at 60 frames
/// a second.
constexpr size_t kMakingBetweenFrames = 32000;

}  // namespace ka
