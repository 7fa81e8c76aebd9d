#pragma once
// The game's sound effects, made by code at start-up.

#include "platform/audio.h"

namespace ka::content::sounds {

/// Four punch sounds, told apart by pitch and grit: i from 0 to 3.
ClipRef punch(int i);

}  // namespace ka::content::sounds
