#pragma once
// The game's sound effects, made by code at start-up.

#include "platform/audio.h"

namespace ka::content::sounds {

/// Four punch sounds, told apart by pitch and grit: i from 0 to 3.
ClipRef punch(int i);
/// A glove landing on a head.
ClipRef hit();
/// The referee's whistle between rounds and when he steps in.
ClipRef whistle();
/// The bell that greets a match result.
ClipRef bell();
/// A fighter runs out of breath.
ClipRef exhausted();
/// The interface's click.
ClipRef click();

/// The match music: two short looping tracks, `i` 0 or 1.
ClipRef matchTrack(int i);
/// The menu's music, one looping track.
ClipRef menuTrack();

}  // namespace ka::content::sounds
