// The music: two match tracks and the menu's, each sixteen bars of a melody over chords, a bass
// and a drum kit, written out here as a player would read them and played by small instruments.

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "art/sounds.h"
#include "platform/synth.h"

namespace ka::content::sounds {

namespace {

// Music is made at half the effects' rate: it has little above 10 kHz, and it is long.
constexpr int kRate = synth::kSampleRate / 2;
constexpr int kBars = 16, kStepsPerBar = 16;
constexpr int kRest = -1000;

/// Semitones from A4 of a note name such as "C5", "F#4" or "Bb3"; kRest for "r".
int semitones(const std::string& name) {
  if (name.empty() || name[0] == 'r') return kRest;
  static const int kLetter[7] = {0, 2, -9, -7, -5, -4, -2};  // A B C D E F G
  int n = kLetter[(name[0] - 'A') % 7];
  size_t i = 1;
  if (i < name.size() && (name[i] == '#' || name[i] == 'b')) n += name[i++] == '#' ? 1 : -1;
  return n + 12 * ((i < name.size() ? name[i] - '0' : 4) - 4);
}

double hz(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

struct Note {
  int step, length, pitch;  // in sixteenths from the start; semitones from A4
};

/// "A4/3 C5/3 r/2 ..." per bar, one string for all the bars: each note and its length in sixteenths.
std::vector<Note> melody(const std::string& text) {
  std::vector<Note> out;
  std::istringstream in(text);
  int step = 0;
  for (std::string token; in >> token;) {
    const size_t slash = token.find('/');
    const int length = std::stoi(token.substr(slash + 1));
    if (const int p = semitones(token.substr(0, slash)); p != kRest) out.push_back({step, length, p});
    step += length;
  }
  return out;
}

/// One chord a bar: a root name and "m" for minor ("Am", "F", "C#m").
std::vector<std::vector<int>> chords(const std::string& text) {
  std::vector<std::vector<int>> out;
  std::istringstream in(text);
  for (std::string c; in >> c;) {
    const bool minor = c.back() == 'm';
    const int root = semitones((minor ? c.substr(0, c.size() - 1) : c) + "3");
    out.push_back({root, root + (minor ? 3 : 4), root + 7});
  }
  return out;
}

struct Song {
  const char* name;
  double bpm;
  std::string chords, melody;
  /// Drum steps of one bar, sixteenths 0..15: "k" kick, "s" snare, "h" hat, "." nothing.
  std::string kicks, snares, hats;
  bool pad;  ///< held chords (the menu) rather than off-beat stabs (the matches)
  uint64_t seed;
};

// ---- Instruments: each renders one note into the track at its start ----

void kick(std::vector<float>& out, size_t at) {
  const auto s = synth::render(
      0.25,
      [](double t) { return synth::sine(synth::sweepPhase(t, 130, 45, 0.08)) * synth::attackDecay(t, 0.002, 0.05); },
      kRate);
  synth::mixInto(out, s, 0.9f, at);
}

void snare(std::vector<float>& out, size_t at, synth::Noise& noise) {
  synth::BandPass tone(0.8, kRate);
  const auto s = synth::render(
      0.2,
      [&](double t) {
        return synth::attackDecay(t, 0.001, 0.045) * (tone(noise(), 1900) * 1.6f + 0.4f * synth::sine(t * 190));
      },
      kRate);
  synth::mixInto(out, s, 0.45f, at);
}

void hat(std::vector<float>& out, size_t at, synth::Noise& noise, float gain) {
  synth::LowPass body(3000, kRate);
  const auto s = synth::render(
      0.06,
      [&](double t) {
        const float n = noise();
        return (n - body(n)) * synth::attackDecay(t, 0.0005, 0.01);
      },
      kRate);
  synth::mixInto(out, s, gain, at);
}

void bass(std::vector<float>& out, size_t at, double seconds, int pitch) {
  synth::LowPass tone(650, kRate);
  const double f = hz(pitch);
  const auto s = synth::render(
      seconds + 0.05,
      [&](double t) { return synth::adsr(t, 0.004, 0.08, 0.6f, seconds, 0.05) * tone(synth::square(t * f, 0.3)); },
      kRate);
  synth::mixInto(out, s, 0.32f, at);
}

void lead(std::vector<float>& out, size_t at, double seconds, int pitch) {
  synth::LowPass tone(3200, kRate);
  const double f = hz(pitch);
  double phase = 0;
  const auto s = synth::render(
      seconds + 0.08,
      [&](double t) {
        // A singer's vibrato, coming in once the note has settled.
        phase += f * (1 + 0.006 * std::min(1.0, t / 0.3) * synth::sine(t * 5.5)) / kRate;
        const float voice = 0.6f * synth::square(phase, 0.25) + 0.7f * synth::triangle(phase);
        return synth::adsr(t, 0.008, 0.1, 0.7f, seconds, 0.08) * tone(voice);
      },
      kRate);
  synth::mixInto(out, s, 0.3f, at);
}

void chord(std::vector<float>& out, size_t at, double seconds, const std::vector<int>& notes, float gain) {
  synth::LowPass tone(1800, kRate);
  std::vector<double> f;
  for (int n : notes) f.push_back(hz(n + 12));
  const auto s = synth::render(
      seconds + 0.1,
      [&](double t) {
        float sum = 0;
        // Each note twice, a hair apart, so the chord shimmers.
        for (double h : f) sum += synth::saw(t * h) + synth::saw(t * h * 1.004);
        return synth::adsr(t, seconds > 0.5 ? 0.15 : 0.005, 0.1, 0.6f, seconds, 0.1) * tone(sum);
      },
      kRate);
  synth::mixInto(out, s, gain, at);
}

// ---- The arrangement ----

std::vector<float> play(const Song& song) {
  const double step = 60.0 / song.bpm / 4;
  const auto at = [&](int s) { return synth::frameCount(s * step, kRate); };
  const size_t length = at(kBars * kStepsPerBar);
  std::vector<float> out(length, 0.0f);
  synth::Noise noise(song.seed);
  const auto harmony = chords(song.chords);
  for (int bar = 0; bar < kBars; ++bar) {
    const int first = bar * kStepsPerBar;
    const std::vector<int>& c = harmony[size_t(bar) % harmony.size()];
    for (int i = 0; i < kStepsPerBar; ++i) {
      if (song.kicks[size_t(i)] == 'k') kick(out, at(first + i));
      if (song.snares[size_t(i)] == 's') snare(out, at(first + i), noise);
      if (song.hats[size_t(i)] == 'h') hat(out, at(first + i), noise, i % 4 == 2 ? 0.22f : 0.12f);
      // The bass walks the root in eighths, up an octave on the off-beats.
      if (i % 2 == 0) bass(out, at(first + i), step * 1.6, c[0] - 12 + (i % 4 == 2 ? 12 : 0));
      if (!song.pad && i % 4 == 2) chord(out, at(first + i), step * 0.9, c, 0.035f);
    }
    if (song.pad) chord(out, at(first), step * kStepsPerBar * 0.95, c, 0.03f);
  }
  for (const Note& n : melody(song.melody)) lead(out, at(n.step), n.length * step * 0.92, n.pitch);
  out.resize(length);
  // The last notes are let go of just before the end, so the track ends, as it begins, in silence.
  synth::fadeOut(out, 0.06, kRate);
  // Under the effects: at its emitter's volume its loudest moments stay 3 dB below the quietest.
  synth::normalize(out, 0.32f);
  return out;
}

ClipRef lazySong(const Song& song) {
  const double seconds = double(synth::frameCount(60.0 / song.bpm / 4 * kBars * kStepsPerBar, kRate)) / kRate;
  return synth::lazy(
      song.name, seconds, [song] { return play(song); }, kRate);
}

// clang-format off
const Song kRingFever{"match-ring-fever", 132,
    "Am Am F F G G Em E Am Am F F Dm Dm E E",
    "A4/3 C5/3 E5/2 D5/2 C5/2 A4/4  G4/2 A4/2 C5/4 r/4 E5/4  F5/3 E5/3 C5/2 A4/4 C5/4  D5/6 C5/2 A4/8 "
    "G4/3 B4/3 D5/2 G5/4 F5/2 E5/2  D5/4 B4/4 G4/8  E5/3 G5/3 E5/2 B4/4 D5/4  E5/2 D5/2 B4/2 G#4/2 E4/8 "
    "A5/4 G5/2 E5/2 A5/4 C6/4  B5/2 A5/2 G5/2 E5/2 A5/8  F5/2 A5/2 C6/4 A5/2 F5/2 C5/4  E5/4 F5/4 A5/8 "
    "D5/3 F5/3 A5/2 G5/2 F5/2 D5/4  E5/2 F5/2 E5/2 D5/2 A4/8  B4/3 D5/3 E5/2 G#5/4 B5/4  A5/4 G#5/2 E5/2 B4/4 r/4",
    "k.......k.k.....", "....s.......s...", "h.h.h.h.h.h.h.hh", false, 41};

const Song kBeachBrawl{"match-beach-brawl", 118,
    "D A Bm G D A G A Bm G D A G A D D",
    "F#5/2 A5/2 F#5/2 E5/2 D5/4 A4/4  E5/3 C#5/3 A4/2 C#5/4 E5/4  F#5/4 D5/2 B4/2 F#5/2 A5/2 F#5/4  G5/3 F#5/3 E5/2 D5/4 B4/4 "
    "A4/2 D5/2 F#5/2 A5/2 B5/4 A5/4  G5/2 E5/2 C#5/2 E5/2 A5/8  B5/3 A5/3 G5/2 D5/4 G5/4  A5/4 E5/2 C#5/2 E5/8 "
    "D5/2 F#5/2 B5/4 A5/2 F#5/2 D5/4  E5/3 G5/3 B5/2 G5/4 D5/4  A5/4 F#5/4 D5/4 F#5/4  E5/2 F#5/2 E5/2 C#5/2 A4/8 "
    "B4/2 D5/2 G5/4 F#5/2 E5/2 D5/4  C#5/3 E5/3 A5/2 G5/2 F#5/2 E5/4  F#5/4 A5/4 D6/8  A5/2 F#5/2 E5/2 C#5/2 D5/4 r/4",
    "k.....k.k.......", "....s.......s...", "hhhhhhhhhhhhhhhh", false, 43};

const Song kCornerTalk{"menu-corner-talk", 104,
    "F Dm Bb C F Am Bb C Dm Bb F C Bb C F F",
    "C5/6 A4/2 F4/4 A4/4  D5/6 C5/2 A4/8  Bb4/4 D5/4 F5/4 D5/4  E5/6 D5/2 C5/8 "
    "A4/4 C5/4 F5/6 E5/2  E5/4 C5/4 A4/8  D5/4 F5/4 Bb5/6 A5/2  G5/8 E5/4 C5/4 "
    "F5/6 E5/2 D5/4 A4/4  Bb4/4 D5/4 F5/8  A5/6 G5/2 F5/4 C5/4  E5/4 G5/4 C6/8 "
    "Bb5/6 A5/2 G5/4 F5/4  E5/4 F5/4 G5/8  A5/6 G5/2 F5/4 C5/4  F5/12 r/4",
    "k.......k.......", "............s...", "h.h.h.h.h.h.h.h.", true, 47};
// clang-format on

}  // namespace

ClipRef matchTrack(int i) {
  static const ClipRef tracks[2] = {lazySong(kRingFever), lazySong(kBeachBrawl)};
  return tracks[i & 1];
}

ClipRef menuTrack() {
  static const ClipRef menu = lazySong(kCornerTalk);
  return menu;
}

}  // namespace ka::content::sounds
