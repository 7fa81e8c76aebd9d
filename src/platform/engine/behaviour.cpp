#include "platform/engine/behaviour.h"

#include "platform/engine/world.h"

namespace ka {

RoutineHandle Behaviour::startRoutine(Routine routine) { return engine().routines().start(*this, std::move(routine)); }

RoutineHandle Behaviour::startRoutine(const std::string& name) {
  auto it = named_.find(name);
  if (it == named_.end()) {
    Log::diag("no routine named \"" + name + "\" on " + gameObject().name());
    return {};
  }
  return startRoutine(it->second());
}

void Behaviour::registerRoutine(std::string name, std::function<Routine()> make) {
  named_[std::move(name)] = std::move(make);
}

void Behaviour::stopRoutine(RoutineHandle h) { engine().routines().stop(h); }

void Behaviour::stopAllRoutines() { engine().routines().stopAll(*this); }

bool Behaviour::routineRunning(RoutineHandle h) const { return engine().routines().running(h); }

const Clock& Behaviour::clock() const { return engine().clock(); }

}  // namespace ka
