#pragma once
// The achievement book as every scene brings it: its object, its 21 notification cards and the
// match music it keeps going. Only the first book of a run stays (the book removes later copies).

#include "platform/object.h"

namespace ka::content {

GameObject& addAchievementBook(World& e);

}  // namespace ka::content
