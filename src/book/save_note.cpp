#include "book/save_note.h"

#include "art/palette.h"
#include "art/ui_kit.h"
#include "platform/engine/world.h"
#include "platform/ui/ui.h"

namespace ka::content {

void SaveNote::onFrame() {
  const std::string why = engine().store().problem();
  if (!note) return;
  if (why.empty()) {
    note->setActive(false);
    return;
  }
  if (why != shown_) {
    shown_ = why;
    if (Label* l = note->get<Label>()) l->setText("PROGRESS NOT SAVED: " + why);
  }
  note->setActive(true);
}

GameObject& addSaveNote(World& e) {
  GameObject& canvas = group(e, nullptr, "SaveNoteCanvas");
  canvas.get<UiRect>()->setSortOrder(60);      // over the scene's panels: it is about all of them
  LabelStyle style = big(22, palette::kGold);  // a warning, but not an alarm
  style.fit = true;
  // Along the bottom edge, small: below the pads' captions and the menu's buttons.
  GameObject& note = label(e, &canvas, "save-note", "", {640, 30}, {0.5f, 0}, {0, 20}, style);
  note.setActive(false);
  canvas.add<SaveNote>().note = ref(note);
  return canvas;
}

}  // namespace ka::content
