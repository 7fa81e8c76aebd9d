#include "platform/engine/routine.h"

#include <algorithm>

#include "platform/engine/behaviour.h"
#include "platform/engine/clock.h"
#include "platform/files/log.h"

namespace ka {

// ---- Routine ----

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (h_) h_.destroy();
    h_ = o.h_;
    o.h_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (h_) h_.destroy();
}

void Routine::promise_type::unhandled_exception() {
  // A routine that throws ends there; the game goes on.
  try {
    throw;
  } catch (const std::exception& e) {
    Log::diag(std::string("a routine ended with an error: ") + e.what());
  } catch (...) {
    Log::diag("a routine ended with an unknown error");
  }
}

co::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  RoutineSlot* s = h.promise().slot;
  if (!s) return co::noop_coroutine();
  s->wait = RoutineSlot::Wait::Done;
  RoutineScheduler& sched = *s->scheduler;
  sched.sweepLater();
  if (s->continuation == 0 || s->stopped) return co::noop_coroutine();
  RoutineSlot* parent = sched.slot(s->continuation);
  if (!parent || parent->stopped || parent->wait != RoutineSlot::Wait::Routine || parent->awaiting != s->id)
    return co::noop_coroutine();
  // The caller resumes in this same pass, right where the awaited routine ended.
  parent->wait = RoutineSlot::Wait::Running;
  parent->awaiting = 0;
  return parent->handle;
}

bool Routine::Awaiter::await_suspend(Handle caller) {
  RoutineSlot* me = caller.promise().slot;
  RoutineHandle started = me->scheduler->startChild(*me->owner, child);
  child = {};
  return RoutineHandle{started}.await_suspend(caller);
}

// ---- Awaiters ----

bool RoutineHandle::await_suspend(Routine::Handle caller) {
  RoutineSlot* me = caller.promise().slot;
  RoutineSlot* other = me->scheduler->slot(id);
  if (!other || other->wait == RoutineSlot::Wait::Done) return false;  // ended already: go on at once
  if (other->stopped) {
    // Stopped on its own: it never ends, so neither does this wait.
    me->wait = RoutineSlot::Wait::Routine;
    me->awaiting = id;
    return true;
  }
  me->wait = RoutineSlot::Wait::Routine;
  me->awaiting = id;
  other->continuation = me->id;
  return true;
}

void NextFrame::await_suspend(Routine::Handle caller) {
  RoutineSlot* me = caller.promise().slot;
  me->wait = RoutineSlot::Wait::Frame;
  me->resumeFrame = me->scheduler->clock().frame() + 1;
  me->suspendedPass = me->scheduler->passIndex();
}

void GameSeconds::await_suspend(Routine::Handle caller) {
  RoutineSlot* me = caller.promise().slot;
  me->wait = RoutineSlot::Wait::GameTime;
  me->resumeAt = me->scheduler->clock().time() + seconds;
  me->suspendedPass = me->scheduler->passIndex();
}

// ---- Scheduler ----

RoutineScheduler::~RoutineScheduler() {
  for (auto& [id, s] : slots_)
    if (s->handle) s->handle.destroy();
}

RoutineHandle RoutineScheduler::start(Behaviour& owner, Routine routine) {
  return startChild(owner, routine.release());
}

RoutineHandle RoutineScheduler::startChild(Behaviour& owner, Routine::Handle h) {
  if (!h) return {};
  auto slot = std::make_unique<RoutineSlot>();
  slot->id = nextId_++;
  slot->handle = h;
  slot->owner = &owner;
  slot->scheduler = this;
  h.promise().slot = slot.get();
  RoutineSlot* s = slot.get();
  slots_.emplace(s->id, std::move(slot));
  order_.push_back(s);
  resume(*s);
  return RoutineHandle{s->id};
}

void RoutineScheduler::resume(RoutineSlot& s) {
  s.wait = RoutineSlot::Wait::Running;
  s.handle.resume();
  // A routine that returns without a final wait being seen is still at its final suspend point;
  // FinalAwaiter marked it Done.
}

void RoutineScheduler::stop(RoutineHandle h) {
  if (RoutineSlot* s = slot(h.id)) {
    s->stopped = true;
    dirty_ = true;
  }
}

void RoutineScheduler::stopAll(const Behaviour& owner) {
  for (RoutineSlot* s : order_)
    if (s->owner == &owner) s->stopped = true;
  dirty_ = true;
}

bool RoutineScheduler::running(RoutineHandle h) const {
  const RoutineSlot* s = slot(h.id);
  return s && !s->stopped && s->wait != RoutineSlot::Wait::Done;
}

size_t RoutineScheduler::count(const Behaviour& owner) const {
  return size_t(std::count_if(order_.begin(), order_.end(), [&](const RoutineSlot* s) {
    return s->owner == &owner && !s->stopped && s->wait != RoutineSlot::Wait::Done;
  }));
}

RoutineSlot* RoutineScheduler::slot(uint64_t id) const {
  auto it = slots_.find(id);
  return it == slots_.end() ? nullptr : it->second.get();
}

void RoutineScheduler::runPass() {
  ++pass_;
  const int64_t frame = clock_.frame();
  const double now = clock_.time();
  // Routines started during the pass wait for the next one, so take the list as it stands now,
  // in behaviour order: priority, then creation, then the order the routines were started in.
  struct Due {
    int priority;
    uint64_t ownerSeq, id;
    RoutineSlot* slot;  // slots are freed only by sweep(), never during a pass
  };
  std::vector<Due> due;
  for (RoutineSlot* s : order_) {
    if (s->stopped) continue;
    if ((s->wait == RoutineSlot::Wait::Frame && frame >= s->resumeFrame) ||
        (s->wait == RoutineSlot::Wait::GameTime && now >= s->resumeAt))
      due.push_back({s->owner->priority(), s->owner->creationSeq(), s->id, s});
  }
  std::sort(due.begin(), due.end(), [](const Due& a, const Due& b) {
    if (a.priority != b.priority) return a.priority < b.priority;
    if (a.ownerSeq != b.ownerSeq) return a.ownerSeq < b.ownerSeq;
    return a.id < b.id;
  });
  for (const Due& d : due) {
    RoutineSlot* s = d.slot;
    if (s->stopped || s->suspendedPass == pass_) continue;
    if (s->wait == RoutineSlot::Wait::Frame || s->wait == RoutineSlot::Wait::GameTime) resume(*s);
  }
}

void RoutineScheduler::sweep() {
  if (!dirty_) return;
  dirty_ = false;
  std::vector<RoutineSlot*> keep;
  keep.reserve(order_.size());
  for (RoutineSlot* s : order_) {
    if (s->stopped || s->wait == RoutineSlot::Wait::Done) {
      s->handle.destroy();
      slots_.erase(s->id);
    } else {
      keep.push_back(s);
    }
  }
  order_.swap(keep);
}

}  // namespace ka
