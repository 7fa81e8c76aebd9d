// The music: three match tracks and the menu's, each sixteen bars of a melody over chords, a bass
// and a drum kit, written out here as a player would read them and played by small instruments,
// placed across the stereo field as a band stands: the drums and the bass in the middle, the hats
// to one side, each chord voice doubled on both sides a hair apart so the harmony is wide.

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "art/sounds.h"
#include "platform/audio/synth.h"

namespace ka::content::sounds {

namespace {

// At the device's own rate: the hats and the chords' shimmer reach well past 12 kHz.
constexpr int kRate = synth::kSampleRate;
constexpr int kBars = 16, kStepsPerBar = 16;
constexpr int kRest = -1000;
/// Each track's loudest sample; the emitters' volumes set it against the effects.
constexpr float kMusicPeak = 0.5f;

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
  /// Drum steps of one bar, sixteenths 0..15: "k" kick, "s" snare, "h" hat, "o" open hat, "." nothing.
  std::string kicks, snares, hats;
  /// The groove of the third phrase (bars 9 to 12), a variation on the first.
  std::string kicks2, hats2;
  bool pad;  ///< held chords (the menu) rather than off-beat stabs (the matches)
  uint64_t seed;
  /// The track's loudest samples as its notes make them (see measured()): known before it is made,
  /// they let it be made and played in order of time. A test holds them to the notes.
  SongLevels levels;
};

// ---- Instruments: each renders one note into the track at its start ----

/// The two sides of a track.
struct Track {
  std::vector<float> left, right;
  explicit Track(size_t length) : left(length, 0.0f), right(length, 0.0f) {}
  void add(const std::vector<float>& s, float gain, size_t at, float pan = 0) {
    const PanGains g = panGains(pan);
    synth::mixInto(left, s, gain * g.left, at);
    synth::mixInto(right, s, gain * g.right, at);
  }
};

Making kick(Track& out, size_t at, synth::Noise& noise, float gain = 1) {
  synth::HighPass beaterTone(2500, kRate);
  const auto s = co_await synth::rendering(
      0.25,
      [&](double t) {
        // The body, and the beater's knock that a small speaker plays when it cannot play the body.
        const float body = synth::sine(synth::sweepPhase(t, 150, 55, 0.06)) * synth::attackDecay(t, 0.002, 0.045);
        const float knock = synth::triangle(synth::sweepPhase(t, 420, 180, 0.02)) * synth::attackDecay(t, 0.001, 0.012);
        const float beater = beaterTone(noise()) * synth::attackDecay(t, 0.0003, 0.003);
        return 0.75f * body + 0.45f * knock + 0.5f * beater;
      },
      kRate);
  out.add(s, 0.9f * gain, at);
  co_return {};
}

Making snare(Track& out, size_t at, synth::Noise& noise, float gain = 1, float pan = -0.1f) {
  synth::BandPass tone(0.8, kRate);
  synth::HighPass sizzle(4000, kRate);
  const auto s = co_await synth::rendering(
      0.2,
      [&](double t) {
        const float n = noise();
        const float body = tone(n, 1900) * 1.6f + 0.6f * sizzle(n) + 0.4f * synth::sine(t * 190);
        return synth::attackDecay(t, 0.001, 0.045) * body;
      },
      kRate);
  out.add(s, 0.45f * gain, at, pan);
  co_return {};
}

/// A tom of a fill: a pitched drum falling a little as it rings.
Making tom(Track& out, size_t at, double hz, float gain, float pan) {
  const auto s = co_await synth::rendering(
      0.3,
      [&](double t) {
        const double p = synth::sweepPhase(t, hz, hz * 0.8, 0.15);
        return synth::attackDecay(t, 0.001, 0.07) * (synth::sine(p) + 0.3f * synth::triangle(2 * p));
      },
      kRate);
  out.add(s, 0.4f * gain, at, pan);
  co_return {};
}

/// The cymbal that opens a phrase: a long shimmer of noise, bright, on both sides.
Making crash(Track& out, size_t at, synth::Noise& noise) {
  synth::HighPass air(5000, kRate), air2(5000, kRate);
  std::vector<float> l, r;
  double t = 0;
  while (t < 1.4) {
    for (size_t i = 0; i < kMakingPiece / 2 && t < 1.4; ++i, t += 1.0 / kRate) {
      const float e = synth::attackDecay(t, 0.002, 0.3);
      l.push_back(e * air(noise()));
      r.push_back(e * air2(noise()));
    }
    co_yield kMakingPiece;
  }
  synth::mixInto(out.left, l, 0.16f, at);
  synth::mixInto(out.right, r, 0.16f, at);
  co_return {};
}

Making hat(Track& out, size_t at, synth::Noise& noise, float gain, bool open = false) {
  synth::LowPass body(6000, kRate);
  const auto s = co_await synth::rendering(
      open ? 0.25 : 0.06,
      [&](double t) {
        const float n = noise();
        return (n - body(n) + 0.3f * n) * synth::attackDecay(t, 0.0005, open ? 0.06 : 0.01);
      },
      kRate);
  out.add(s, gain, at, 0.6f);
  co_return {};
}

Making bass(Track& out, size_t at, double seconds, int pitch) {
  // Bright enough that its upper harmonics carry the line where the fundamental cannot be heard.
  synth::LowPass tone(1400, kRate);
  const double f = hz(pitch);
  const auto s = co_await synth::rendering(
      seconds + 0.05,
      [&](double t) {
        const float wave = 0.7f * synth::square(t * f, 0.3) + 0.5f * synth::saw(2 * t * f);
        return synth::adsr(t, 0.004, 0.08, 0.6f, seconds, 0.05) * tone(wave);
      },
      kRate);
  out.add(s, 0.26f, at);
  co_return {};
}

/// The melody, in the middle: into one channel, which the mix puts on both sides.
Making lead(std::vector<float>& out, size_t at, double seconds, int pitch) {
  synth::LowPass tone(4500, kRate);
  const double f = hz(pitch);
  synth::Phase phase(kRate), vibrato(kRate);
  const auto s = co_await synth::rendering(
      seconds + 0.08,
      [&](double t) {
        // A singer's vibrato, coming in once the note has settled.
        const double p = phase(f * (1 + 0.006 * std::min(1.0, t / 0.3) * synth::sine(vibrato(5.5))));
        const float voice = 0.6f * synth::square(p, 0.25) + 0.7f * synth::triangle(p);
        return synth::adsr(t, 0.008, 0.1, 0.7f, seconds, 0.08) * tone(voice);
      },
      kRate);
  synth::mixInto(out, s, 0.3f, at);
  co_return {};
}

Making chord(Track& out, size_t at, double seconds, const std::vector<int>& notes, float gain) {
  std::vector<double> f;
  for (int n : notes) f.push_back(hz(n + 12));
  // Each note twice, a hair apart, one on each side, so the chord shimmers across the field.
  static constexpr double kDetunes[] = {1.0, 1.004};
  for (const double detune : kDetunes) {
    synth::LowPass tone(2600, kRate);
    const auto s = co_await synth::rendering(
        seconds + 0.1,
        [&](double t) {
          float sum = 0;
          for (double h : f) sum += synth::saw(t * h * detune);
          return synth::adsr(t, seconds > 0.5 ? 0.15 : 0.005, 0.1, 0.6f, seconds, 0.1) * tone(sum);
        },
        kRate);
    out.add(s, 1.6f * gain, at, detune == 1.0 ? -0.9f : 0.9f);
  }
  co_return {};
}

// ---- The arrangement ----

/// The last half of every fourth bar: the drums roll round the toms into the next phrase.
Making fill(Track& out, int first, const std::function<size_t(int)>& at, synth::Noise& noise) {
  for (int i = 8; i < 16; ++i) {
    const float rise = 0.6f + 0.05f * float(i - 8);
    if (i < 12)
      co_await snare(out, at(first + i), noise, rise, -0.1f);
    else
      co_await tom(out, at(first + i), 200 - 25.0 * (i - 12), rise, 0.5f - 0.33f * float(i - 12));
  }
  co_await kick(out, at(first + 14), noise, 0.8f);
  co_return {};
}

/// One bar of the kit: the groove, or its variation in the third phrase, or a fill to end a phrase.
Making drums(Track& out, const Song& song, int bar, const std::function<size_t(int)>& at, synth::Noise& noise) {
  const int first = bar * kStepsPerBar;
  const bool variation = bar >= 8 && bar < 12 && !song.kicks2.empty();
  const std::string& kicks = variation ? song.kicks2 : song.kicks;
  const std::string& hats = variation ? song.hats2 : song.hats;
  const bool filling = bar % 4 == 3 && !song.pad;
  if (bar % 4 == 0 && bar > 0 && !song.pad) co_await crash(out, at(first), noise);
  for (int i = 0; i < (filling ? 8 : kStepsPerBar); ++i) {
    if (kicks[size_t(i)] == 'k') co_await kick(out, at(first + i), noise);
    if (song.snares[size_t(i)] == 's') co_await snare(out, at(first + i), noise);
    if (hats[size_t(i)] == 'h' || hats[size_t(i)] == 'o')
      co_await hat(out, at(first + i), noise, i % 4 == 2 ? 0.22f : 0.12f, hats[size_t(i)] == 'o');
  }
  if (filling) co_await fill(out, first, at, noise);
  co_return {};
}

/// A song's mix, a bar at a time in order of time: the bar's drums, bass and chords, the melody's
/// notes that begin in it, and the melody's echo off the hall's walls. A bar's frames are final
/// once its own notes are in, as no later note sounds before it begins; each sample gets its
/// notes in the order a whole track's passes would add them.
struct Mix {
  explicit Mix(const Song& s)
      : song(s),
        step(60.0 / s.bpm / 4),
        length(at(kBars * kStepsPerBar)),
        noise(s.seed),
        harmony(chords(s.chords)),
        notes(melody(s.melody)) {
    // Room for two bars and the longest notes' tails: the sides hold only what is still to come
    // and the echo's stretch before it (see mixingBar()).
    for (std::vector<float>* side : {&out.left, &out.right, &voice})
      side->reserve(at(2 * kStepsPerBar) + synth::frameCount(2.0, kRate));
  }
  /// Where a step begins in the track, and in the sides as they are now.
  size_t at(int s) const { return synth::frameCount(s * step, kRate); }
  size_t inSides(int s) const { return at(s) - gone; }
  bool done() const { return bar == kBars; }

  const Song& song;
  const double step;
  const size_t length;
  const std::function<size_t(int)> atStep = [this](int s) { return inSides(s); };
  /// The mix and the melody from frame `gone` of the track on: a bar's frames are let go of once
  /// the echo has read them.
  Track out{0};
  std::vector<float> voice;
  size_t gone = 0;
  synth::Noise noise;
  const std::vector<std::vector<int>> harmony;
  const std::vector<Note> notes;
  size_t nextNote = 0;
  int bar = 0;
};

/// The next bar of the mix, its frames interleaved onto `both`.
Making mixingBar(Mix& m, std::vector<float>& both) {
  const Song& song = m.song;
  const int first = m.bar * kStepsPerBar, end = first + kStepsPerBar;
  const std::vector<int>& c = m.harmony[size_t(m.bar) % m.harmony.size()];
  co_await drums(m.out, song, m.bar, m.atStep, m.noise);
  for (int i = 0; i < kStepsPerBar; i += 2) {
    // The bass walks the root in eighths, up an octave on the off-beats.
    co_await bass(m.out, m.inSides(first + i), m.step * 1.6, c[0] - 12 + (i % 4 == 2 ? 12 : 0));
    if (!song.pad && i % 4 == 2) co_await chord(m.out, m.inSides(first + i), m.step * 0.9, c, 0.035f);
  }
  if (song.pad) co_await chord(m.out, m.inSides(first), m.step * kStepsPerBar * 0.95, c, 0.03f);
  // The melody in the middle.
  for (; m.nextNote < m.notes.size() && m.notes[m.nextNote].step < end; ++m.nextNote) {
    const Note& n = m.notes[m.nextNote];
    co_await lead(m.voice, m.inSides(n.step), n.length * m.step * 0.92, n.pitch);
  }
  const size_t from = m.at(first), to = m.at(end), gone = m.gone;
  for (std::vector<float>* side : {&m.out.left, &m.out.right, &m.voice})
    if (side->size() < to - gone) side->resize(to - gone, 0.0f);
  // The melody on both sides, and its echo a dotted eighth later on the left and a quarter later
  // on the right: the room is as wide as the stands.
  const std::vector<float>& v = m.voice;
  const size_t left = m.at(3), right = m.at(4);
  for (size_t at = from; at < to; at += kMakingPiece) {
    const size_t end = std::min(to, at + kMakingPiece);
    for (size_t i = at; i < end; ++i) {
      const size_t k = i - gone;
      m.out.left[k] += v[k];
      m.out.right[k] += v[k];
      if (i >= left) m.out.left[k] += 0.35f * v[k - left];
      if (i >= right) m.out.right[k] += 0.35f * v[k - right];
      both.push_back(m.out.left[k]);
      both.push_back(m.out.right[k]);
    }
    // Four sums and two copies a frame, into memory touched for the first time: as a filter's.
    co_yield (end - at) * 2 / kFilterShare;
  }
  // What the echo will not read again goes: the sides keep the notes still ringing on.
  if (to > gone + right) {
    const size_t drop = to - right - gone;
    for (std::vector<float>* side : {&m.out.left, &m.out.right, &m.voice})
      side->erase(side->begin(), side->begin() + std::ptrdiff_t(std::min(drop, side->size())));
    m.gone += drop;
  }
  ++m.bar;
  co_return {};
}

/// How a song's mixed frames become the track: its frames from `from` on, as they are mixed.
struct Finish {
  Finish(SongLevels l, size_t frames)
      : levels(l), length(frames), fade(std::min(frames, synth::frameCount(0.06, kRate))) {}
  SongLevels levels;
  size_t length, fade;
  synth::HighPass left{5, kRate}, right{5, kRate};
};

Making finishing(std::vector<float>& both, size_t from, Finish& f) {
  const float toFull = 1.0f / f.levels.mixed;
  const float toPeak = std::clamp(kMusicPeak, 0.0f, 1.0f) / f.levels.finished;
  for (size_t at = from; at < both.size(); at += kMakingPiece) {
    const size_t end = std::min(both.size(), at + kMakingPiece);
    for (size_t i = at; i < end; ++i) {
      // A little tape-like saturation takes the edge off the drums' peaks, so the track sounds as
      // full as a record at the level a phone can play.
      float x = std::tanh(1.8f * (both[i] * toFull));
      // A low-passed pulse wave carries an offset, and so does a waveform saturated unevenly:
      // taken out, so that a stop is never a step.
      x = i % 2 ? f.right(x) : f.left(x);
      // The last notes are let go of just before the end, so the track ends, as it begins, in
      // silence.
      const size_t frame = i / 2;
      if (frame + f.fade >= f.length) x *= float(f.length - 1 - frame) / float(f.fade);
      both[i] = x * toPeak;
    }
    // A saturation's tanh is the dearest step: half an instrument's sample.
    co_yield (end - at) / 2;
  }
  co_return {};
}

/// The whole track, a note or a stretch of samples at a time (see Making), in order of time: each
/// bar is final as soon as it is made, so the track can be played from its beginning while the
/// rest is made.
Making play(const Song& song) {
  Mix mix(song);
  Finish finish(song.levels, mix.length);
  std::vector<float> both;
  both.reserve(2 * mix.length);
  while (!mix.done()) {
    const size_t from = both.size();
    co_await mixingBar(mix, both);
    co_await finishing(both, from, finish);
    co_yield Making::Shown{0, both.data(), both.size()};
  }
  co_return both;
}

/// The song's levels as its notes make them: the loudest sample of the mix, and of the track
/// saturated and filtered before it is brought to kMusicPeak.
SongLevels measured(const Song& song) {
  Mix mix(song);
  std::vector<float> both;
  while (!mix.done()) mixingBar(mix, both).finish();
  SongLevels out;
  for (float x : both) out.mixed = std::max(out.mixed, std::fabs(x));
  Finish finish({out.mixed, kMusicPeak}, mix.length);
  finishing(both, 0, finish).finish();
  for (float x : both) out.finished = std::max(out.finished, std::fabs(x));
  return out;
}

double songSeconds(const Song& song) {
  return double(synth::frameCount(60.0 / song.bpm / 4 * kBars * kStepsPerBar, kRate)) / kRate;
}

ClipRef lazySong(const Song& song) {
  auto clip = std::const_pointer_cast<SoundClip>(
      synth::lazyStereo(song.name, songSeconds(song), std::function<Making()>([&song] { return play(song); }), kRate));
  clip->madeInOrder = true;
  return clip;
}

/// Half a bar of a harder beat at the song's tempo: a kick on each beat, a clap on the second,
/// sixteenth hats from side to side and a low pulse of noise rising through it.
Making tension(const Song& song) {
  const double step = 60.0 / song.bpm / 4;
  const auto at = [&](int s) { return synth::frameCount(s * step, kRate); };
  const size_t length = at(8);
  // Made twice over and the second half kept, so what rings past the loop's end is heard at its
  // beginning, as it is when the loop goes round.
  Track out(2 * length);
  synth::Noise noise(song.seed + 100);
  for (int half = 0; half < 2; ++half) {
    const int first = half * 8;
    co_await kick(out, at(first), noise);
    co_await kick(out, at(first + 4), noise);
    co_await snare(out, at(first + 4), noise, 0.9f, 0.2f);
    for (int i = 0; i < 8; ++i) {
      synth::LowPass body(6000, kRate);
      const auto h = co_await synth::rendering(
          0.05,
          [&](double t) {
            const float n = noise();
            return (n - body(n)) * synth::attackDecay(t, 0.0004, 0.008);
          },
          kRate);
      out.add(h, i % 2 ? 0.1f : 0.18f, at(first + i), i % 2 ? 0.7f : -0.7f);
    }
  }
  out.left.resize(2 * length);
  out.right.resize(2 * length);
  std::vector<float> left(out.left.begin() + std::ptrdiff_t(length), out.left.end());
  std::vector<float> right(out.right.begin() + std::ptrdiff_t(length), out.right.end());
  std::vector<float> both = synth::interleave(left, right);
  synth::normalize(both, kMusicPeak * 0.8f);
  co_return both;
}

// clang-format off
const Song kRingFever{"match-ring-fever", 132,
    "Am Am F F G G Em E Am Am F F Dm Dm E E",
    "A4/3 C5/3 E5/2 D5/2 C5/2 A4/4  G4/2 A4/2 C5/4 r/4 E5/4  F5/3 E5/3 C5/2 A4/4 C5/4  D5/6 C5/2 A4/8 "
    "G4/3 B4/3 D5/2 G5/4 F5/2 E5/2  D5/4 B4/4 G4/8  E5/3 G5/3 E5/2 B4/4 D5/4  E5/2 D5/2 B4/2 G#4/2 E4/8 "
    "A5/4 G5/2 E5/2 A5/4 C6/4  B5/2 A5/2 G5/2 E5/2 A5/8  F5/2 A5/2 C6/4 A5/2 F5/2 C5/4  E5/4 F5/4 A5/8 "
    "D5/3 F5/3 A5/2 G5/2 F5/2 D5/4  E5/2 F5/2 E5/2 D5/2 A4/8  B4/3 D5/3 E5/2 G#5/4 B5/4  A5/4 G#5/2 E5/2 B4/4 r/4",
    "k.......k.k.....", "....s.......s...", "h.h.h.h.h.h.h.hh",
    "k..k....k.k..k..", "h.hoh.h.h.hoh.hh", false, 41, {0x1.91b28ap+0f, 0x1.08025ep+0f}};

const Song kBeachBrawl{"match-beach-brawl", 118,
    "D A Bm G D A G A Bm G D A G A D D",
    "F#5/2 A5/2 F#5/2 E5/2 D5/4 A4/4  E5/3 C#5/3 A4/2 C#5/4 E5/4  F#5/4 D5/2 B4/2 F#5/2 A5/2 F#5/4  G5/3 F#5/3 E5/2 D5/4 B4/4 "
    "A4/2 D5/2 F#5/2 A5/2 B5/4 A5/4  G5/2 E5/2 C#5/2 E5/2 A5/8  B5/3 A5/3 G5/2 D5/4 G5/4  A5/4 E5/2 C#5/2 E5/8 "
    "D5/2 F#5/2 B5/4 A5/2 F#5/2 D5/4  E5/3 G5/3 B5/2 G5/4 D5/4  A5/4 F#5/4 D5/4 F#5/4  E5/2 F#5/2 E5/2 C#5/2 A4/8 "
    "B4/2 D5/2 G5/4 F#5/2 E5/2 D5/4  C#5/3 E5/3 A5/2 G5/2 F#5/2 E5/4  F#5/4 A5/4 D6/8  A5/2 F#5/2 E5/2 C#5/2 D5/4 r/4",
    "k.....k.k.......", "....s.......s...", "hhhhhhhhhhhhhhhh",
    "k.....k.k.k...k.", "hhohhhohhhohhhoh", false, 43, {0x1.a7deeap+0f, 0x1.faa28cp-1f}};

// As long as the first, so that either may follow the same pick of the match.
const Song kNightBout{"match-night-bout", 132,
    "Em Em C D Em Em C B Am Am Em Em C D B Em",
    "E5/2 G5/2 B5/4 A5/2 G5/2 E5/4  D5/2 E5/2 G5/4 F#5/4 D5/4  E5/3 G5/3 C6/2 B5/2 A5/2 G5/4  F#5/4 A5/4 D5/8 "
    "B4/2 E5/2 G5/2 B5/2 A5/4 G5/4  F#5/2 G5/2 A5/4 G5/2 F#5/2 E5/4  G5/3 E5/3 C5/2 E5/4 G5/4  F#5/4 D#5/4 B4/8 "
    "A5/4 C6/2 B5/2 A5/4 E5/4  G5/2 A5/2 B5/4 A5/2 G5/2 E5/4  B5/3 G5/3 E5/2 G5/4 B5/4  A5/2 G5/2 F#5/2 E5/2 B4/8 "
    "C6/4 B5/2 A5/2 G5/4 E5/4  D5/2 F#5/2 A5/4 G5/2 F#5/2 D5/4  D#5/3 F#5/3 B5/2 A5/4 F#5/4  E5/8 B4/4 r/4",
    "k..k..k...k.....", "....s.......s..s", "h.h.h.h.h.h.h.h.",
    "k..k..k.k.k..k..", "hhh.hhh.hhh.hhho", false, 53, {0x1.97ec92p+0f, 0x1.03f402p+0f}};

const Song kCornerTalk{"menu-corner-talk", 104,
    "F Dm Bb C F Am Bb C Dm Bb F C Bb C F F",
    "C5/6 A4/2 F4/4 A4/4  D5/6 C5/2 A4/8  Bb4/4 D5/4 F5/4 D5/4  E5/6 D5/2 C5/8 "
    "A4/4 C5/4 F5/6 E5/2  E5/4 C5/4 A4/8  D5/4 F5/4 Bb5/6 A5/2  G5/8 E5/4 C5/4 "
    "F5/6 E5/2 D5/4 A4/4  Bb4/4 D5/4 F5/8  A5/6 G5/2 F5/4 C5/4  E5/4 G5/4 C6/8 "
    "Bb5/6 A5/2 G5/4 F5/4  E5/4 F5/4 G5/8  A5/6 G5/2 F5/4 C5/4  F5/12 r/4",
    "k.......k.......", "............s...", "h.h.h.h.h.h.h.h.",
    "k.......k..k....", "h.h.h.hoh.h.h.h.", true, 47, {0x1.88ad64p+0f, 0x1.efc4bp-1f}};
// clang-format on

const Song& matchSong(int i) {
  static const Song* songs[kMatchTracks] = {&kRingFever, &kBeachBrawl, &kNightBout};
  return *songs[std::clamp(i, 0, kMatchTracks - 1)];
}

}  // namespace

ClipRef matchTrack(int i) {
  static const ClipRef tracks[kMatchTracks] = {lazySong(matchSong(0)), lazySong(matchSong(1)), lazySong(matchSong(2))};
  return tracks[std::clamp(i, 0, kMatchTracks - 1)];
}

ClipRef matchTension(int i) {
  static const std::array<ClipRef, kMatchTracks> layers = [] {
    std::array<ClipRef, kMatchTracks> out;
    for (int k = 0; k < kMatchTracks; ++k) {
      const Song& song = matchSong(k);
      out[size_t(k)] = synth::lazyStereo(std::string(song.name) + "-tension", 60.0 / song.bpm * 2,
                                         std::function<Making()>([&song] { return tension(song); }), kRate);
    }
    return out;
  }();
  return layers[size_t(std::clamp(i, 0, kMatchTracks - 1))];
}

ClipRef menuTrack() {
  static const ClipRef menu = lazySong(kCornerTalk);
  return menu;
}

namespace {

const Song* songOf(const ClipRef& track) {
  if (track && track == menuTrack()) return &kCornerTalk;
  for (int i = 0; i < kMatchTracks; ++i)
    if (track && track == matchTrack(i)) return &matchSong(i);
  return nullptr;
}

}  // namespace

const SongLevels* keptLevels(const ClipRef& track) {
  const Song* song = songOf(track);
  return song ? &song->levels : nullptr;
}

SongLevels measuredLevels(const ClipRef& track) {
  const Song* song = songOf(track);
  return song ? measured(*song) : SongLevels{};
}

}  // namespace ka::content::sounds
