#include "menus/character_select_menu.h"

#include "platform/engine/world.h"

namespace ka {

void CharacterSelectMenu::onFrame() {
  // The ids go to the match before they wrap, so after a step past an end the match set-up reads
  // 7 or 0 for one frame; it spawns no fighter for such an id, and the next frame has it right.
  state::HUDController::LeftCharacterId = leftId;
  state::HUDController::RightCharacterId = rightId;
  if (characterSelectMenu && !played) {
    characterSelectMenu = false;
    LeftChange();
    RightChange();
    played = true;
  }
  if (wrap(leftId)) LeftChange();
  if (wrap(rightId)) RightChange();
}

bool CharacterSelectMenu::wrap(int32_t& id) {
  if (id >= 7)
    id = 1;
  else if (id <= 0)
    id = 6;
  else
    return false;
  return true;
}

void CharacterSelectMenu::LeftUp() {
  ++leftId;
  LeftChange();
}

void CharacterSelectMenu::LeftDown() {
  --leftId;
  LeftChange();
}

void CharacterSelectMenu::RightUp() {
  ++rightId;
  RightChange();
}

void CharacterSelectMenu::RightDown() {
  --rightId;
  RightChange();
}

void CharacterSelectMenu::LeftChange() {
  if (const Template* t = leftTemplate(leftId)) show("Left", *t, leftPosition);
}

void CharacterSelectMenu::RightChange() {
  if (const Template* t = rightTemplate(rightId)) show("Right", *t, rightPosition);
}

const Template* CharacterSelectMenu::leftTemplate(int32_t id) const {
  const Template* byId[] = {&firstLeft, &secondLeft, &thirdLeft, &fourthLeft, &fifthLeft, &sixthLeft};
  return id >= 1 && id <= 6 ? byId[id - 1] : nullptr;
}

const Template* CharacterSelectMenu::rightTemplate(int32_t id) const {
  const Template* byId[] = {&firstRight, &secondRight, &thirdRight, &fourthRight, &fifthRight, &sixthRight};
  return id >= 1 && id <= 6 ? byId[id - 1] : nullptr;
}

void CharacterSelectMenu::show(const char* tag, const Template& preview, const Ref<GameObject>& marker) {
  engine().destroy(engine().findWithTag(tag));
  GameObject* at = marker.get();
  if (!preview || !at) return;
  engine().spawn(preview, at->transform().position3(), at->transform().rotation());
}

}  // namespace ka
