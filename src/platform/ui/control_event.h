#pragma once
// What happened to a named control, as scripts and recordings write it.

#include <string>

namespace ka {

/// What happened to a named control, as scripts and recordings write it.
enum class ControlAction { Press, Release, Click };
const char* actionName(ControlAction a);

struct ControlEvent {
  ControlAction action;
  std::string control;
};

}  // namespace ka
