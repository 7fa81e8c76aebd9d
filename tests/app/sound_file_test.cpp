// The sound of a run as --audio-out writes it, checked by measurement: each punch and each hit
// of a scripted match heard where its trace puts it and nothing unexplained, no clip clipping,
// the effects about as loud as each other and the music under them, the tracks going round
// without a click, and the option's errors. With KA_SOUND_FIGURES=FILE the figures measured are
// also written to FILE (bench/sound.py prints them).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "app/runner.h"
#include "art/sounds.h"
#include "kit/files.h"
#include "kit/run_game.h"
#include "kit/sound.h"
#include "kit/trace.h"
#include "platform/mixdown.h"

namespace ka::test {
namespace {

constexpr int kRate = kMixdownRate;
constexpr size_t kMs = kRate / 1000;

/// Writes a figure for the bench script when it asks for them.
void figure(const std::string& name, double value, const char* unit) {
  static const char* path = std::getenv("KA_SOUND_FIGURES");
  if (!path) return;
  std::ofstream(path, std::ios::app) << name << "\t" << value << "\t" << unit << "\n";
}

/// A sound the trace or the script says must be heard: which clips it may be, and when.
struct Due {
  std::string what;
  std::vector<ClipRef> clips;
  double at;  // seconds into the file
};

/// The punches (a fighter's punch flag rising), the hits (a point scored: its burst sounds in
/// the next frame) and the script's clicks, in the time of the file.
std::vector<Due> dueSounds(const std::vector<TraceLine>& trace, const std::vector<int>& clickFrames) {
  std::vector<ClipRef> punches;
  for (int i = 0; i < 4; ++i) punches.push_back(content::sounds::punch(i));
  const double origin = trace.at(0).realTime();
  std::vector<Due> due;
  for (size_t f = 1; f < trace.size(); ++f) {
    const TraceLine &now = trace[f], &before = trace[f - 1];
    for (const char* flag : {"RedButton.itIsKick", "BlueButton.itIsKick"})
      if (now.flag(flag) && !before.flag(flag)) due.push_back({"punch", punches, now.realTime() - origin});
    for (const char* score : {"BlueKickScore.score", "RedKickScore.score"})
      if (now.number(score) > before.number(score) && f + 1 < trace.size())
        due.push_back({"hit", {content::sounds::hit()}, trace[f + 1].realTime() - origin});
  }
  for (int f : clickFrames)
    due.push_back({"click", {content::sounds::click()}, trace.at(size_t(f)).realTime() - origin});
  std::sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.at < b.at; });
  return due;
}

/// A scripted crazy match between two players: the pause panel opened at frame 1, `toggle`
/// ("music" or "sound") clicked at 20, play resumed at 40, then the two sides punching in turn.
std::string script(const std::string& toggle, int frames) {
  std::string s = "1 click pause\n20 click " + toggle + "\n40 click resume\n";
  for (int f = 80; f + 42 < frames; f += 60) {
    s += std::to_string(f) + " press red-punch\n" + std::to_string(f + 12) + " release red-punch\n";
    s += std::to_string(f + 30) + " press blue-punch\n" + std::to_string(f + 42) + " release blue-punch\n";
  }
  return s;
}

struct SoundRun {
  RunResult result;
  Wav wav;
  std::vector<TraceLine> trace;
};

SoundRun runWithSound(const TempDir& dir, std::vector<std::string> args, const std::string& input = "") {
  args.insert(args.end(), {"--headless", "--seed", "1", "--save-dir", (dir / "save").string(), "--audio-out",
                           (dir / "run.wav").string(), "--trace", (dir / "run.jsonl").string()});
  if (!input.empty()) {
    writeFile(dir / "input.txt", input);
    args.insert(args.end(), {"--input", (dir / "input.txt").string()});
  }
  SoundRun r;
  r.result = runGame(args);
  r.wav = readWav(dir / "run.wav");
  r.trace = readTrace(dir / "run.jsonl");
  return r;
}

/// The effects of a scripted match with the music switched off in its first frames.
class EffectsOfAMatch : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new TempDir;
    run_ = new SoundRun(
        runWithSound(*dir_, {"--mode", "crazy", "--players", "2", "--frames", "600"}, script("music", 600)));
  }
  static void TearDownTestSuite() {
    delete run_;
    delete dir_;
  }
  static TempDir* dir_;
  static SoundRun* run_;
};
TempDir* EffectsOfAMatch::dir_ = nullptr;
SoundRun* EffectsOfAMatch::run_ = nullptr;

TEST_F(EffectsOfAMatch, EachPunchHitAndClickIsHeardWhereTheTraceSaysAndNothingElse) {
  const SoundRun& r = *run_;
  ASSERT_EQ(r.result.status, 0) << r.result.err;
  ASSERT_TRUE(r.wav.error.empty()) << r.wav.error;
  ASSERT_EQ(r.wav.rate, kRate);
  ASSERT_EQ(r.wav.channels, 2);
  EXPECT_EQ(r.wav.channel[0], r.wav.channel[1]);
  EXPECT_NEAR(r.wav.seconds(), 600 / 60.0, 1e-6) << "the file lasts as long as the run";
  const std::span<const float> s = r.wav.channel[0];

  // The match's music plays from the first frame until the switch stops it in the frame after
  // its click: the sounds over it are found in their place all the same, less exactly.
  std::vector<Due> due = dueSounds(r.trace, {1, 20, 40});
  const double musicStops = r.trace.at(21).realTime() - r.trace.at(0).realTime();
  int punches = 0, hits = 0;
  double worstLag = 0, worstMatch = 1;
  for (const Due& d : due) {
    SCOPED_TRACE(d.what + " at " + std::to_string(d.at) + " s");
    punches += d.what == "punch";
    hits += d.what == "hit";
    const size_t at = size_t(std::llround(d.at * kRate));
    Found best;
    for (const ClipRef& c : d.clips) {
      const std::vector<float> clip = Mixdown::resampled(*c);
      const Found f = findClip(s, clip, at > 5 * kMs ? at - 5 * kMs : 0, at + 5 * kMs, 20 * kMs);
      if (f.match > best.match) best = f;
    }
    EXPECT_EQ(best.at, at) << "heard " << (double(best.at) - double(at)) / kMs << " ms away";
    worstLag = std::max(worstLag, std::fabs(double(best.at) - double(at)) / kMs);
    if (d.at < musicStops) continue;
    // A punch's tail still sounds under the hit it lands.
    EXPECT_GT(best.match, 0.8);
    worstMatch = std::min(worstMatch, best.match);
  }
  EXPECT_GE(punches, 12);
  EXPECT_GE(hits, 2) << "the script lands some punches";
  figure("match: punches in the trace", punches, "");
  figure("match: hits in the trace", hits, "");
  figure("match: worst distance of a punch, hit or click from its frame", worstLag, "ms");
  figure("match: weakest match of the clip at its frame, music off (1 = the very waveform)", worstMatch, "");

  // Whatever starts in the file is one of those, or the music; and each of those that nothing
  // sounds in the 150 ms before shows its own beginning (a hit close behind its punch hides in it).
  const std::vector<size_t> begun = onsets(s, kRate);
  auto near = [](double t, double at) { return t >= at - 0.003 && t <= at + 0.03; };
  auto shows = [&](double at) {
    return std::any_of(begun.begin(), begun.end(), [&](size_t on) { return near(double(on) / kRate, at); });
  };
  for (size_t i = 0; i < due.size(); ++i) {
    if (due[i].at < musicStops || (i > 0 && due[i].at - due[i - 1].at <= 0.15)) continue;
    EXPECT_TRUE(shows(due[i].at)) << "no beginning heard for the " << due[i].what << " at " << due[i].at << " s";
  }
  due.push_back({"music", {}, 0});
  int unexplained = 0;
  for (size_t on : begun) {
    const double t = double(on) / kRate;
    const bool explained = std::any_of(due.begin(), due.end(), [&](const Due& d) { return near(t, d.at); });
    EXPECT_TRUE(explained) << "a sound begins at " << t << " s that nothing in the trace or the script started";
    unexplained += !explained;
  }
  const auto heard = std::count_if(due.begin(), due.end() - 1, [&](const Due& d) { return shows(d.at); });
  figure("match: sounds due", double(due.size() - 1), "");
  figure("match: of those, beginning found in the file by its loudness alone", double(heard), "");
  figure("match: beginnings in the file that nothing started", unexplained, "");
}

TEST_F(EffectsOfAMatch, NoClipClipsAndTheEffectsSitWithinAFewDbOfEachOther) {
  const SoundRun& r = *run_;
  ASSERT_TRUE(r.wav.error.empty()) << r.wav.error;
  const std::span<const float> s = r.wav.channel[0];
  const double peak = peakDbfs(s);
  figure("match: peak of the effects", peak, "dBFS");
  EXPECT_LE(peak, -1.0);

  // Each sound alone (nothing else due within 150 ms), over its first 100 ms.
  const std::vector<float> w = kWeighted(s);
  const std::vector<Due> due = dueSounds(r.trace, {1, 20, 40});
  std::map<std::string, std::vector<double>> levels;
  for (size_t i = 0; i < due.size(); ++i) {
    const bool alone =
        (i == 0 || due[i].at - due[i - 1].at > 0.15) && (i + 1 == due.size() || due[i + 1].at - due[i].at > 0.15);
    if (!alone) continue;
    const size_t at = size_t(std::llround(due[i].at * kRate));
    levels[due[i].what].push_back(loudness(w, at, at + 100 * kMs));
  }
  double lo = 0, hi = -200;
  for (const auto& [what, l] : levels) {
    const double mean = std::accumulate(l.begin(), l.end(), 0.0) / double(l.size());
    figure("match: loudness of a " + what + " (first 100 ms, mean of " + std::to_string(l.size()) + ")", mean, "LUFS");
    for (double x : l) {
      lo = std::min(lo, x);
      hi = std::max(hi, x);
    }
  }
  ASSERT_GE(levels.size(), 2u);
  EXPECT_LE(hi - lo, 6.0) << "from " << lo << " to " << hi << " LUFS";
}

/// A run with music and no effects: which track plays, and how long the run must be for it to
/// come round again.
struct MusicCase {
  const char* name;
  std::vector<std::string> args;
  std::string input;
  std::vector<ClipRef> tracks;  ///< one of them starts in the first frame
  bool loops;                   ///< the emitter loops the track; else the next pick follows it
};

// The music of the menu and of a match, each run past the end of its track: lower than the
// effects, under full scale, and without a click where a track ends and the next begins.
TEST(Music, SitsUnderTheEffectsAndGoesRoundWithoutAClick) {
  namespace sounds = content::sounds;
  const std::vector<MusicCase> cases = {
      {"menu", {"--scene", "MainMenu", "--frames", "2400"}, "", {sounds::menuTrack()}, true},
      {"match",
       {"--mode", "crazy", "--players", "2", "--frames", "2100"},
       script("sound", 0),
       {sounds::matchTrack(0), sounds::matchTrack(1)},
       false},
  };
  double quietestEffect = 0;
  for (const ClipRef& c : {sounds::punch(0), sounds::punch(1), sounds::punch(2), sounds::punch(3), sounds::hit(),
                           sounds::click(), sounds::bell(), sounds::cheer()}) {
    const std::vector<float> w = kWeighted(Mixdown::resampled(*c));
    quietestEffect = std::min(quietestEffect, loudestWindow(w, 0, w.size(), 100 * kMs));
  }
  for (const MusicCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const SoundRun r = runWithSound(dir, c.args, c.input);
    ASSERT_EQ(r.result.status, 0) << r.result.err;
    ASSERT_TRUE(r.wav.error.empty()) << r.wav.error;
    const std::span<const float> s = r.wav.channel[0];
    // After the first second: the switch's last click is over by then.
    const std::vector<float> w = kWeighted(s);
    const double loudest = loudestWindow(w, kRate, w.size(), 100 * kMs);
    const double overall = loudness(w, kRate, w.size());
    const double peak = peakDbfs(std::span(s).subspan(kRate));
    figure(std::string(c.name) + " music: loudest 100 ms", loudest, "LUFS");
    figure(std::string(c.name) + " music: over the run", overall, "LUFS");
    figure(std::string(c.name) + " music: peak", peak, "dBFS");
    EXPECT_LE(peak, -1.0);
    EXPECT_LE(loudest, quietestEffect - 3) << "the quietest effect is " << quietestEffect << " LUFS";
    EXPECT_GT(overall, -40) << "and it is heard";

    // Where the track that started in the first frame ends, a track (itself again, or the next
    // pick) begins at once, or in the first frame after: found by that beginning.
    ClipRef first;
    size_t end = 0, next = 0;
    for (const ClipRef& t : c.tracks) {
      const size_t e = Mixdown::resampled(*t).size(), n = c.loops ? e : (e + 799) / 800 * 800;
      for (const ClipRef& u : c.tracks)
        if (n + 200 * kMs < s.size() && findClip(s, Mixdown::resampled(*u), n, n + 1, 200 * kMs).match > 0.99)
          first = t, end = e, next = n;
    }
    ASSERT_TRUE(first) << "no track begins again where one ends";
    // The last samples of the track, and the first of the next.
    const double jump =
        std::max(worstJump(s, end - 1, end + 2, kRate).first, worstJump(s, next - 1, next + 2, kRate).first);
    figure(std::string(c.name) + " music: jump at the seam of " + first->name, jump, "dB over the slope");
    figure(std::string(c.name) + " music: silence at the seam", double(next - end) / kMs, "ms");
    // A sine's steepest step is 3 dB over its mean one; twice the mean is a jump of the seam's own.
    EXPECT_LE(jump, 6.0) << "a click where " << first->name << " ends";
  }
}

// A whole match of two bots, everything on: the punches, hits and music over each other, and at
// the end the bell and the crowd, still under full scale.
TEST(WholeMatch, EverythingTogetherStaysUnderFullScaleAndTheWinIsCheered) {
  TempDir dir;
  const SoundRun r = runWithSound(dir, {"--mode", "crazy", "--players", "2", "--bot", "both"});
  ASSERT_EQ(r.result.status, 0) << r.result.err;
  ASSERT_TRUE(r.wav.error.empty()) << r.wav.error;
  const std::span<const float> s = r.wav.channel[0];
  const double peak = peakDbfs(s);
  figure("whole match: peak of everything together", peak, "dBFS");
  EXPECT_LE(peak, -1.0);

  // The result: the frame the winner label first shows.
  size_t result = 0;
  for (size_t f = 0; f < r.trace.size() && !result; ++f)
    if (r.trace[f].label("winner").value_or("") != "") result = f;
  ASSERT_GT(result, 0u);
  const TraceLine& last = r.trace[result];
  const bool win = last.number("BlueKickScore.score") != last.number("RedKickScore.score");
  const size_t shown = size_t(std::llround((last.realTime() - r.trace[0].realTime()) * kRate));
  // The bell rings in that frame or the next, from the start of a frame.
  const std::vector<float> bell = Mixdown::resampled(*content::sounds::bell());
  const Found rung = findClip(s, bell, shown, shown + 800 + 1, 100 * kMs);
  // The crowd, the music and an achievement's chime sound over it: the place is exact, the
  // likeness less so (unrelated sound scores near 0.1).
  EXPECT_GT(rung.match, 0.5);
  EXPECT_EQ(rung.at % 800, 0u) << "at a frame's time";
  // With the bell taken out of the file, the crowd is there from the same moment on a win.
  std::vector<float> rest(s.begin(), s.end());
  for (size_t k = 0; k < bell.size() && rung.at + k < rest.size(); ++k) rest[rung.at + k] -= bell[k];
  const Found crowd =
      findClip(rest, Mixdown::resampled(*content::sounds::cheer()), rung.at - 20 * kMs, rung.at + 20 * kMs, 300 * kMs);
  figure("whole match: the bell at the result, match", rung.match, "");
  figure(std::string("whole match: the crowd at the result (") + (win ? "a win" : "a draw") + "), match", crowd.match,
         "");
  if (win) {
    EXPECT_EQ(crowd.at, rung.at);
    EXPECT_GT(crowd.match, 0.5);
  } else {
    EXPECT_LT(crowd.match, 0.3);
  }
}

// The option's own behaviour: what a run is and does does not change with it; a file that cannot
// be opened is a bad option, one that cannot be written whole has a status of its own.
TEST(AudioOutOption, TheRunIsTheSameWithItAndItsErrorsSayWhy) {
  TempDir dir;
  const std::vector<std::string> match = {"--headless", "--mode",   "kick", "--players", "2", "--bot",
                                          "both",       "--frames", "400",  "--seed",    "5"};
  auto with = [&](std::vector<std::string> extra, const std::string& save) {
    std::vector<std::string> args = match;
    args.insert(args.end(), {"--save-dir", (dir / save).string(), "--trace", (dir / (save + ".jsonl")).string()});
    args.insert(args.end(), extra.begin(), extra.end());
    return runGame(args);
  };
  const RunResult plain = with({}, "plain");
  const RunResult heard = with({"--audio-out", (dir / "heard.wav").string()}, "heard");
  ASSERT_EQ(plain.status, 0) << plain.err;
  ASSERT_EQ(heard.status, 0) << heard.err;
  EXPECT_EQ(readFile(dir / "plain.jsonl"), readFile(dir / "heard.jsonl"))
      << "the sound file changes nothing in the game";
  EXPECT_EQ(plain.out, heard.out);
  EXPECT_EQ(readWav(dir / "heard.wav").frames(), 400u * 800u);

  std::filesystem::create_directory(dir / "folder.wav");
  std::filesystem::create_symlink("/dev/full", dir / "full.wav");
  struct Case {
    std::string path;
    int status;
    const char* says;
  } cases[] = {
      {(dir / "missing" / "x.wav").string(), 2, "does not exist"},
      {(dir / "x.mp3").string(), 2, "ending in .wav"},
      {(dir / "folder.wav").string(), 2, "is a folder"},
      {(dir / "full.wav").string(), app::kExitNotWritten, "No space left on device"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const std::string save = "save-" + std::to_string(c.status) + std::filesystem::path(c.path).filename().string();
    const RunResult r = with({"--audio-out", c.path}, save);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(lines(r.err).size(), 1u) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    // A bad option stops the run before it starts; a full disk only loses the sound.
    EXPECT_EQ(std::filesystem::exists(dir / save / "store.txt"), c.status != 2);
  }
}

// The same file from a window, where it follows what the device (SDL's dummy driver here) plays:
// the match music from when it has been made, the very waveform, under full scale. Nothing else
// sounds in a match nobody plays but the starting whistle, and that only when its clip was made
// before the frame that blows it, which depends on how busy the machine is: the music is matched
// from past the whistle's end, so either way the file is the track, in step with its beginning.
// When the music begins depends on the machine too: it is looked for over the whole file.
TEST(AudioOutOption, AWindowWritesWhatItsDeviceMixes) {
  TempDir dir;
  // The child takes the environment as it stands; these names are the test's own to set.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // Seed 1 draws arena 4, which has match music (arena 5 has none). Four seconds, so that a
  // machine slow to make the music still leaves a good stretch of it.
  const int frames = 240;
  const RunResult r = runGame({"--mode", "crazy", "--players", "2", "--frames", std::to_string(frames), "--seed", "1",
                               "--save-dir", (dir / "save").string(), "--audio-out", (dir / "w.wav").string()});
  unsetenv("SDL_VIDEODRIVER");
  unsetenv("SDL_AUDIODRIVER");
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(lines(r.out).at(0), "levelId = 4");
  const Wav w = readWav(dir / "w.wav");
  ASSERT_TRUE(w.error.empty()) << w.error;
  EXPECT_EQ(w.rate, kRate);
  EXPECT_GT(w.seconds(), frames / 60.0 * 0.9) << "its real clock, at most the frame rate";
  const std::span<const float> s = w.channel[0];
  EXPECT_LE(peakDbfs(s), -1.0);
  ASSERT_FALSE(onsets(s, kRate).empty()) << "the match track is heard";
  // Where the music begins is found from its waveform, not from the onsets: under the whistle
  // its beginning is no jump in loudness.
  const size_t past = Mixdown::resampled(*content::sounds::whistle()).size() + 100 * kMs;
  Found music;
  for (const ClipRef& t : {content::sounds::matchTrack(0), content::sounds::matchTrack(1)}) {
    const std::vector<float> track = Mixdown::resampled(*t);
    ASSERT_GT(track.size(), past + 250 * kMs);
    const std::span<const float> later = std::span<const float>(track).subspan(past);
    const Found rough = findClip(s, later, past + 5 * kMs, s.size(), 100 * kMs, 4);
    // A quarter of a second: long enough that only the very waveform matches, short enough that a
    // device running late on a loaded machine seldom skips within it.
    const Found exact = findClip(s, later, rough.at - 5 * kMs, rough.at + 5 * kMs, 250 * kMs);
    if (exact.match > music.match) music = exact;
  }
  EXPECT_GT(music.match, 0.99) << "from its beginning on, the file is one of the match tracks";
}

// Every effect the game has, as its emitter plays it (all at full volume), whether or not the
// scripted match above makes it: the sounds that greet a result, the whistle, the chime.
TEST(EffectClips, SitWithinAFewDbOfEachOtherAndLeaveHeadroom) {
  namespace sounds = content::sounds;
  const std::vector<ClipRef> clips = {sounds::punch(0), sounds::punch(1), sounds::punch(2),   sounds::punch(3),
                                      sounds::hit(),    sounds::click(),  sounds::whistle(),  sounds::bell(),
                                      sounds::cheer(),  sounds::chime(),  sounds::exhausted()};
  double lo = 0, hi = -200;
  for (const ClipRef& c : clips) {
    SCOPED_TRACE(c->name);
    const std::vector<float> s = Mixdown::resampled(*c);
    const std::vector<float> w = kWeighted(s);
    const double level = loudestWindow(w, 0, w.size(), 100 * kMs), peak = peakDbfs(s);
    figure("clip " + c->name + ": loudest 100 ms", level, "LUFS");
    figure("clip " + c->name + ": peak", peak, "dBFS");
    EXPECT_LE(peak, -3.0) << "two at once must still fit under full scale";
    lo = std::min(lo, level);
    hi = std::max(hi, level);
  }
  EXPECT_LE(hi - lo, 6.0) << "from " << lo << " to " << hi << " LUFS";
}

}  // namespace
}  // namespace ka::test
