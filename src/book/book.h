#pragma once
// The achievement book as every scene brings it: its object, its 21 notification cards, the
// match music it keeps going and the note of progress not saved. Only the first book of a run
// stays (the book removes later copies); each scene keeps its own note.

#include "platform/engine/object.h"

namespace ka::content {

GameObject& addAchievementBook(World& e);

}  // namespace ka::content
