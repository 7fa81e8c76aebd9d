#include "platform/ui/switch.h"

namespace ka {

void showSwitch(bool on, const Ref<Button>& button, const Ref<GameObject>& cover) {
  if (Button* b = button.get()) b->setInteractable(on);
  if (GameObject* c = cover.get()) c->setActive(!on);
}

void flipSwitch(bool& on, const Ref<Button>& button, const Ref<GameObject>& cover) {
  on = !on;
  showSwitch(on, button, cover);
}

}  // namespace ka
