#pragma once
// The game's sounds, made by code on first need: never before a backend asks for them.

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
/// The crowd cheering a win.
ClipRef cheer();
/// An achievement's notification: a bright rising chime.
ClipRef chime();
/// A fighter runs out of breath.
ClipRef exhausted();
/// The interface's click.
ClipRef click();

/// The match music: two tracks, `i` 0 or 1, and the menu's. Each is a melody over a beat and a
/// bass, begins and ends in silence, so one follows another, or itself, without a click.
ClipRef matchTrack(int i);
ClipRef menuTrack();

}  // namespace ka::content::sounds
