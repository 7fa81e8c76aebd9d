#pragma once
// The game's sounds, made by code on first need: never before a backend asks for them.

#include <vector>

#include "platform/audio/audio.h"
#include "platform/files/random.h"

namespace ka::content::sounds {

/// Four punch sounds, told apart by pitch and grit: i from 0 to 3.
ClipRef punch(int i);
/// A glove landing on a head: the first of the four kinds, at its own pitch.
ClipRef hit();
/// Every landing a hit may sound: the four kinds, each at nine pitches from 0.90 to 1.10.
const std::vector<ClipRef>& hits();
/// A landing for one hit: one of the four kinds, higher or lower by up to 10%, drawn from `rng`
/// (the sound's own sequence, World::soundRandom()).
ClipRef hit(Random& rng);
/// The referee's whistle between rounds and when he steps in.
ClipRef whistle();
/// The bell that greets a match result.
ClipRef bell();
/// The crowd cheering a win (stereo, wide).
ClipRef cheer();
/// The crowd's "ooh" at a punch that lands: three takes (stereo, wide).
const std::vector<ClipRef>& oohs();
/// The murmur of the stands under a match, a loop that goes round without a seam (stereo, wide).
ClipRef crowdBed();
/// An achievement's notification: a bright rising chime.
ClipRef chime();
/// A fighter runs out of breath.
ClipRef exhausted();
/// The interface's click.
ClipRef click();

/// The match music: three tracks, `i` 0 to 2, and the menu's (stereo). Each is a melody over a
/// beat and a bass, begins and ends in silence, so one follows another, or itself, without a click.
constexpr int kMatchTracks = 3;
ClipRef matchTrack(int i);
ClipRef menuTrack();
/// A song's loudest sample as mixed, and once saturated and filtered, before it is brought to its
/// level: kept with the song, so that it can be made and played from its beginning while the rest
/// is made.
struct SongLevels {
  float mixed = 0, finished = 0;
  bool operator==(const SongLevels&) const = default;
};
/// For a track above (nullptr for another clip): its levels as kept, and as its notes make them
/// now, which takes as long as making it.
const SongLevels* keptLevels(const ClipRef& track);
SongLevels measuredLevels(const ClipRef& track);
/// What joins match track `i` when the match is close to its end: the beat driven harder, a loop
/// of half a bar of the track's tempo, to be started on one of its half bars.
ClipRef matchTension(int i);

/// Every clip a match plays, the first wanted first: a device that makes clips ahead of their
/// first play can have them all made while the player is still in the menus.
std::vector<ClipRef> forTheMatch();

}  // namespace ka::content::sounds
