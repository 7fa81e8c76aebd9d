#pragma once
// The note that says the player's progress is not on disk ("PROGRESS NOT SAVED: disk full"),
// shown in every scene that brings the achievement book, for as long as saves fail.

#include "platform/engine/behaviour.h"
#include "platform/engine/object.h"

namespace ka::content {

/// Shows its label while the saved store's last write failed, with why; hides it once a write
/// gets through.
class SaveNote : public Behaviour {
 public:
  Ref<GameObject> note;
  void onFrame() override;

 private:
  std::string shown_;
};

/// The note's canvas and its label `save-note`, hidden.
GameObject& addSaveNote(World& e);

}  // namespace ka::content
