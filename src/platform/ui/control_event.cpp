#include "platform/ui/control_event.h"

namespace ka {

const char* actionName(ControlAction a) {
  switch (a) {
    case ControlAction::Press: return "press";
    case ControlAction::Release: return "release";
    case ControlAction::Click: return "click";
  }
  return "?";
}

}  // namespace ka
