#include "platform/ui/button.h"

namespace ka {

Color Button::stateTint() const {
  if (!interactable_) return {0.65f, 0.65f, 0.65f, 0.6f};
  if (holders_ > 0) return {0.8f, 0.8f, 0.8f, 1};
  return {};
}

void Button::onDetach() { holders_ = 0; }

}  // namespace ka
