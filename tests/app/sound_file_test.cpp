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
#include <functional>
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
#include "platform/audio/mixdown.h"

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
  double at;     // seconds into the file
  int side = 0;  ///< a punch's: -1 red, 1 blue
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
      if (now.flag(flag) && !before.flag(flag))
        due.push_back({"punch", punches, now.realTime() - origin, flag[0] == 'R' ? -1 : 1});
    for (const char* score : {"BlueKickScore.score", "RedKickScore.score"})
      if (now.number(score) > before.number(score) && f + 1 < trace.size())
        due.push_back({"hit", content::sounds::hits(), trace[f + 1].realTime() - origin});
  }
  for (int f : clickFrames)
    due.push_back({"click", {content::sounds::click()}, trace.at(size_t(f)).realTime() - origin});
  std::sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.at < b.at; });
  return due;
}

/// A scripted crazy match between two players: the pause panel opened at frame 1, `toggle`
/// ("music" or "sound") clicked at 20, play resumed at 40, then the two sides punching in turn
/// once a second (into raised guards: blocked), except that every other second blue punishes red's
/// release before red's guard is back, landing now and then (twice as the fight stands), and red
/// then lets a second pass while the crowd's "ooh" may sound, so that every sound but the hits'
/// starts in the clear.
std::string script(const std::string& toggle, int frames) {
  std::string s = "1 click pause\n20 click " + toggle + "\n40 click resume\n";
  bool landed = false;
  for (int f = 80, cycle = 0; f + 42 < frames; f += 60, ++cycle) {
    const bool punish = cycle % 2 == 1;
    if (!landed) s += std::to_string(f) + " press red-punch\n" + std::to_string(f + 12) + " release red-punch\n";
    const int blue = punish ? f + 16 : f + 30;
    s += std::to_string(blue) + " press blue-punch\n" + std::to_string(blue + 12) + " release blue-punch\n";
    landed = punish;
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
  EXPECT_NEAR(r.wav.seconds(), 600 / 60.0, 1e-6) << "the file lasts as long as the run";
  const std::vector<float> s = mid(r.wav);

  // The match's music plays from the first frame until the switch stops it in the frame after
  // its click: the sounds over it are found in their place all the same, less exactly.
  std::vector<Due> due = dueSounds(r.trace, {1, 20, 40});
  const double musicStops = r.trace.at(21).realTime() - r.trace.at(0).realTime();
  int punches = 0, hits = 0;
  double worstLag = 0, worstMatch = 1, lastHit = -1e9;
  for (const Due& d : due) {
    SCOPED_TRACE(d.what + " at " + std::to_string(d.at) + " s");
    punches += d.what == "punch";
    hits += d.what == "hit";
    // The crowd's "ooh" at a hit, a second long, sounds under what follows it.
    const bool underOoh = d.what != "hit" && d.at - lastHit < 1.1;
    if (d.what == "hit") lastHit = d.at;
    const size_t at = size_t(std::llround(d.at * kRate));
    Found best;
    for (const ClipRef& c : d.clips) {
      const std::vector<float> clip = Mixdown::resampled(*c);
      const Found f = findClip(s, clip, at > 5 * kMs ? at - 5 * kMs : 0, at + 5 * kMs, 20 * kMs);
      if (f.match > best.match) best = f;
    }
    EXPECT_EQ(best.at, at) << "heard " << (double(best.at) - double(at)) / kMs << " ms away";
    worstLag = std::max(worstLag, std::fabs(double(best.at) - double(at)) / kMs);
    if (d.at < musicStops || underOoh) continue;
    // A punch's tail still sounds under the hit it lands, and the stands murmur under all.
    EXPECT_GT(best.match, 0.6);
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
  // (The starting whistle sounds over the first of them.)
  const double whistleEnds = std::max(musicStops, content::sounds::whistle()->length());
  for (size_t i = 0; i < due.size(); ++i) {
    if (due[i].at < whistleEnds || (i > 0 && due[i].at - due[i - 1].at <= 0.15)) continue;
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

// A hit is the loudest thing in a match: over every swing, the commonest sound (the clicks here
// sound under the starting whistle; EffectClips holds them against the hits); and all of it,
// hits on top of swings, stays under full scale.
TEST_F(EffectsOfAMatch, HitsAreTheLoudestAndNothingClips) {
  const SoundRun& r = *run_;
  ASSERT_TRUE(r.wav.error.empty()) << r.wav.error;
  const std::vector<float> s = mid(r.wav);
  const double peak = measure(r.wav).truePeak;
  figure("match: true peak of the effects", peak, "dBTP");
  EXPECT_LE(peak, -1.0);

  // Each sound alone (nothing else due within 150 ms), over its first 100 ms.
  const std::vector<Due> due = dueSounds(r.trace, {1, 20, 40});
  std::map<std::string, std::vector<double>> levels;
  for (size_t i = 0; i < due.size(); ++i) {
    const bool alone =
        (i == 0 || due[i].at - due[i - 1].at > 0.15) && (i + 1 == due.size() || due[i + 1].at - due[i].at > 0.15);
    // A hit comes with the swing that lands it: it is taken as it is heard, over its swing.
    if (!alone && due[i].what != "hit") continue;
    const size_t at = size_t(std::llround(due[i].at * kRate));
    levels[due[i].what].push_back(loudness(s, kRate, at, at + 100 * kMs));
  }
  for (const auto& [what, l] : levels) {
    const double mean = std::accumulate(l.begin(), l.end(), 0.0) / double(l.size());
    figure("match: loudness of a " + what + " (first 100 ms, mean of " + std::to_string(l.size()) + ")", mean, "LUFS");
  }
  ASSERT_FALSE(levels["hit"].empty());
  ASSERT_FALSE(levels["punch"].empty());
  const double quietestHit = *std::min_element(levels["hit"].begin(), levels["hit"].end());
  const double loudestPunch = *std::max_element(levels["punch"].begin(), levels["punch"].end());
  figure("match: quietest hit over the loudest punch", quietestHit - loudestPunch, "LU");
  EXPECT_GE(quietestHit, loudestPunch + 4);
}

// Each side's swings come from its own side: red's from the left, blue's from the right.
TEST_F(EffectsOfAMatch, EachSideIsHeardFromItsOwnSide) {
  const SoundRun& r = *run_;
  ASSERT_TRUE(r.wav.error.empty()) << r.wav.error;
  ASSERT_EQ(r.wav.channels, 2);
  const std::vector<Due> due = dueSounds(r.trace, {1, 20, 40});
  int heard[2] = {0, 0};
  double weakest = 200;
  for (size_t i = 0; i < due.size(); ++i) {
    const bool alone =
        (i == 0 || due[i].at - due[i - 1].at > 0.15) && (i + 1 == due.size() || due[i + 1].at - due[i].at > 0.15);
    if (!alone || due[i].what != "punch") continue;
    SCOPED_TRACE((due[i].side < 0 ? "red's punch at " : "blue's punch at ") + std::to_string(due[i].at) + " s");
    const size_t at = size_t(std::llround(due[i].at * kRate));
    const double left = loudness(r.wav.channel[0], kRate, at, at + 100 * kMs);
    const double right = loudness(r.wav.channel[1], kRate, at, at + 100 * kMs);
    const double toward = due[i].side < 0 ? left - right : right - left;
    EXPECT_GE(toward, 3.0) << "left " << left << ", right " << right << " LUFS";
    weakest = std::min(weakest, toward);
    ++heard[due[i].side < 0 ? 0 : 1];
  }
  EXPECT_GE(heard[0], 2);
  EXPECT_GE(heard[1], 2);
  figure("match: a lone swing, louder on its own side by at least", weakest, "LU");
}

/// A run with music and no effects: which track plays, and how long the run must be for it to
/// come round again.
struct MusicCase {
  const char* name;
  std::vector<std::string> args;
  std::string input;
  std::vector<ClipRef> tracks;  ///< one of them starts in the first frame
  bool loops;                   ///< the emitter loops the track; else the next pick follows it
  bool underHits;               ///< it plays under the hits of a match
};

// The music of the menu and of a match, each run past the end of its track (a real-mode match
// nobody plays, so that no last seconds bring in more): the match's under the hits, under full
// scale, and without a click where a track ends and the next begins.
TEST(Music, SitsUnderTheHitsAndGoesRoundWithoutAClick) {
  namespace sounds = content::sounds;
  const std::vector<MusicCase> cases = {
      {"menu", {"--scene", "MainMenu", "--frames", "2400"}, "", {sounds::menuTrack()}, true, false},
      {"match",
       {"--mode", "real", "--players", "2", "--frames", "2100"},
       script("sound", 0),
       {sounds::matchTrack(0), sounds::matchTrack(1), sounds::matchTrack(2)},
       false,
       true},
  };
  double quietestHit = 0;
  for (const ClipRef& c : sounds::hits()) {
    const std::vector<float> h = Mixdown::resampled(*c);
    quietestHit = std::min(quietestHit, loudestWindow(h, kRate, 0, h.size(), 100 * kMs));
  }
  for (const MusicCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const SoundRun r = runWithSound(dir, c.args, c.input);
    ASSERT_EQ(r.result.status, 0) << r.result.err;
    ASSERT_TRUE(r.wav.error.empty()) << r.wav.error;
    const std::vector<float> s = mid(r.wav);
    // After the first second: the switch's last click and the stands' fade are over by then.
    const double loudest = loudestWindow(s, kRate, kRate, s.size(), 100 * kMs);
    const double overall = loudness(s, kRate, kRate, s.size());
    const double peak = peakDbfs(std::span<const float>(s).subspan(kRate));
    figure(std::string(c.name) + " music: loudest 100 ms", loudest, "LUFS");
    figure(std::string(c.name) + " music: over the run", overall, "LUFS");
    figure(std::string(c.name) + " music: peak", peak, "dBFS");
    EXPECT_LE(peak, -1.0);
    if (c.underHits) {
      EXPECT_LE(loudest, quietestHit - 3) << "the quietest hit is " << quietestHit << " LUFS";
    }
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
  const std::vector<float> s = mid(r.wav);
  const double peak = measure(r.wav).truePeak;
  figure("whole match: true peak of everything together", peak, "dBTP");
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
  EXPECT_GT(rung.match, 0.4);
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

/// How alike the two channels are: 1 for the same signal on both, near 0 for unrelated ones.
double correlation(const Wav& w) {
  double lr = 0, ll = 0, rr = 0;
  for (size_t i = 0; i < w.frames(); ++i) {
    lr += double(w.channel[0][i]) * w.channel[1][i];
    ll += double(w.channel[0][i]) * w.channel[0][i];
    rr += double(w.channel[1][i]) * w.channel[1][i];
  }
  return ll > 0 && rr > 0 ? lr / std::sqrt(ll * rr) : 1;
}

// Whole recordings as a phone plays them: the menu and a whole match of each mode (two bots),
// everything on. Each at the loudness portable games are mixed to (-18 LUFS, within 2 LU), its
// true peak under -1 dBTP, no offset, and most of it above what a phone's speaker cannot play
// (a 400 Hz high-pass takes at most 6 LU); the menu within 2 LU of every match, so that starting
// one is no jump; the music and the crowd wide.
TEST(WholeRecordings, AtAPhonesLevelFromTheMenuToEveryMode) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
  };
  const std::vector<Case> cases = {
      {"menu", {"--scene", "MainMenu", "--frames", "2400"}},
      {"crazy", {"--mode", "crazy", "--players", "2", "--bot", "both"}},
      {"kick", {"--mode", "kick", "--players", "2", "--bot", "both"}},
      {"real", {"--mode", "real", "--players", "2", "--bot", "both"}},
  };
  std::map<std::string, double> integrated;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const SoundRun r = runWithSound(dir, c.args);
    ASSERT_EQ(r.result.status, 0) << r.result.err;
    ASSERT_TRUE(r.wav.error.empty()) << r.wav.error;
    const Loudness l = measure(r.wav), phone = measure(highPassed(r.wav, 400));
    const std::string name = c.name;
    figure(name + ": integrated loudness", l.integrated, "LUFS");
    figure(name + ": true peak", l.truePeak, "dBTP");
    figure(name + ": loudness range", l.range, "LU");
    figure(name + ": lost through a 400 Hz high-pass", l.integrated - phone.integrated, "LU");
    EXPECT_NEAR(l.integrated, -18, 2);
    EXPECT_LT(l.truePeak, -1);
    EXPECT_LE(l.integrated - phone.integrated, 6);
    for (int side = 0; side < 2; ++side) {
      const double dc = dcDbfs(r.wav.channel[size_t(side)]);
      figure(name + (side ? ": offset, right" : ": offset, left"), dc, "dBFS");
      EXPECT_LT(dc, -60) << (side ? "right" : "left");
    }
    const double alike = correlation(r.wav);
    figure(name + ": the two channels alike (1 = mono)", alike, "");
    EXPECT_LT(alike, 0.95) << "the music and the crowd are wide";
    integrated[name] = l.integrated;
  }
  for (const char* mode : {"crazy", "kick", "real"})
    EXPECT_NEAR(integrated["menu"], integrated[mode], 2) << "from the menu to a " << mode << " match";
}

// A session through every kind of stop and change of scene: the menu's pages, FIGHT! into a
// match (the menu music fading out, the match's starting), swings mashed at 7.5 a second (each
// cutting off the one before), the pause panel's music and sound switched off and on, MENU back
// out of the match (its music fading) and the menu again. The click of FIGHT! and of MENU is heard
// whole across the load of the scene it starts. No sound is cut off on a step: where
// anything stops (the file's voices start and stop at the beginning of a frame: the frames of
// each click, press and change of scene, and the three after), no sample falls away past the
// waveform's own slope by more than -40 dBFS.
TEST(WholeRecordings, NothingStopsOrChangesSceneWithAClick) {
  std::string input = "60 click play\n100 click two-player\n140 click crazy\n180 click fight\n";
  std::vector<size_t> stops = {60, 100, 140, 180, 400, 430, 460, 490, 520, 550, 700, 730, 900};
  for (int f = 260; f < 380; f += 8) {
    input += std::to_string(f) + " press blue-punch\n" + std::to_string(f + 4) + " release blue-punch\n";
    stops.push_back(size_t(f));
  }
  input +=
      "400 click pause\n430 click music\n460 click music-off\n490 click sound\n520 click sound-off\n550 click resume\n"
      "700 click pause\n730 click menu\n900 click play\n";
  TempDir dir;
  const SoundRun r = runWithSound(dir, {"--frames", "1000"}, input);
  ASSERT_EQ(r.result.status, 0) << r.result.err;
  ASSERT_TRUE(r.wav.error.empty()) << r.wav.error;
  // The scenes changed where the script says.
  std::vector<size_t> changes;
  for (size_t f = 1; f < r.trace.size(); ++f)
    if (r.trace[f].scene() != r.trace[f - 1].scene()) changes.push_back(f);
  ASSERT_EQ(changes.size(), 2u);
  // (The whistle of the match's start sounds over FIGHT!'s click, the menu music over MENU's: the
  // place is exact, the likeness less so.)
  const std::vector<float> both = mid(r.wav), click = Mixdown::resampled(*content::sounds::click());
  for (size_t f : {size_t(180), size_t(730)}) {
    const size_t at = size_t(std::llround((r.trace.at(f).realTime() - r.trace.at(0).realTime()) * kRate));
    const Found heard = findClip(both, click, at - 5 * kMs, at + 5 * kMs, click.size());
    figure("session: the click that changes the scene at frame " + std::to_string(f) + ", match", heard.match, "");
    EXPECT_EQ(heard.at, at) << "frame " << f;
    EXPECT_GT(heard.match, 0.25) << "frame " << f;  // unrelated sound scores near 0
  }
  stops.insert(stops.end(), changes.begin(), changes.end());
  for (int side = 0; side < 2; ++side) {
    SCOPED_TRACE(side ? "right" : "left");
    const std::span<const float> s = r.wav.channel[size_t(side)];
    std::pair<double, size_t> worst{-200, 0};
    for (size_t f : stops)
      for (size_t k = 0; k < 4; ++k) {
        const size_t edge = (f + k) * 800;
        worst = std::max(worst, worstCut(s, edge - 2, edge + 3, kRate));
      }
    const auto [step, at] = worst;
    figure(std::string("session: the worst cut, ") + (side ? "right" : "left"), step, "dBFS");
    EXPECT_LE(step, -40) << "at " << double(at) / kRate << " s";
  }
}

// The last five seconds of a timed match, and a real-mode fighter's last life, bring in the harder
// beat over the track, in step with it: started on one of its own periods (half a bar) counted
// from the track's beginning, to the frame.
TEST(WholeMatch, TheLastMomentsDriveTheBeatInStepWithTheTrack) {
  struct Case {
    const char* mode;
    std::function<bool(const TraceLine&)> due;
  };
  const std::vector<Case> cases = {
      // The clock shows whole seconds rounded: the beat is due within a second of its showing 5.
      {"crazy", [](const TraceLine& l) { return l.label("clock").value_or("") == "5"; }},
      {"real",
       [](const TraceLine& l) { return l.number("RealMode.leftLifes") == 1 || l.number("RealMode.rightLifes") == 1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    TempDir dir;
    const SoundRun r = runWithSound(dir, {"--mode", c.mode, "--players", "2", "--bot", "both"});
    ASSERT_EQ(r.result.status, 0) << r.result.err;
    ASSERT_TRUE(r.wav.error.empty()) << r.wav.error;
    const std::vector<float> s = mid(r.wav);
    size_t due = 0;
    for (size_t f = 0; f < r.trace.size() && !due; ++f)
      if (c.due(r.trace[f])) due = f;
    ASSERT_GT(due, 60u);
    // The track that starts with the match (under the whistle and the stands), and the layer
    // that goes with it.
    int track = -1;
    double best = 0.3;
    for (int i = 0; i < content::sounds::kMatchTracks; ++i) {
      const Found f = findClip(s, Mixdown::resampled(*content::sounds::matchTrack(i)), 0, 801, 500 * kMs);
      if (f.match > best) track = i, best = f.match;
    }
    ASSERT_GE(track, 0) << "a match track begins with the match";
    const std::vector<float> beat = Mixdown::resampled(*content::sounds::matchTension(track));
    // It cannot begin before it is due (the clock shows 5 half a second before it reads 5), and it
    // begins within one of its periods after: a search reaching further back finds the track's own
    // drums under a loud moment of the fight.
    const size_t from = due * 800, to = (due + 62) * 800 + beat.size();
    // Where it begins: the first stretch of the window it is heard in (its two half bars are alike,
    // so the best match over the whole window may lie half a bar after its beginning).
    const Found strongest = findClip(s, beat, from, to, 100 * kMs, 16);
    Found rough;
    for (size_t at = from; at < to && rough.match < 0.9 * strongest.match; at += 20 * kMs)
      rough = findClip(s, beat, at, at + 20 * kMs, 100 * kMs, 16);
    const Found found = findClip(s, beat, rough.at - 20 * kMs, rough.at + 20 * kMs, 100 * kMs);
    const std::string name = std::string("whole ") + c.mode + " match: the harder beat";
    figure(name + " of the last moments, match", found.match, "");
    EXPECT_GT(found.match, 0.5);
    // On the beat: the layer's two halves open alike, so either half's beginning is in step.
    const size_t period = beat.size() / 2, into = found.at % period;
    figure(name + " off the track's half bar", double(std::min(into, period - into)) / kMs, "ms");
    EXPECT_LE(std::min(into, period - into), 800u / 2) << "within half a frame of a half bar";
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
// the match music from when it has been made, the very waveform, under full scale. The sound
// switch is turned off in the pause panel at once, so nothing else sounds but the starting
// whistle and the stands' first moments (faded out), and the whistle only when its clip was made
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
  writeFile(dir / "input.txt", "1 click pause\n2 click sound\n3 click resume\n");
  const RunResult r = runGame({"--mode", "crazy", "--players", "2", "--frames", std::to_string(frames), "--seed", "1",
                               "--save-dir", (dir / "save").string(), "--audio-out", (dir / "w.wav").string(),
                               "--input", (dir / "input.txt").string()});
  unsetenv("SDL_VIDEODRIVER");
  unsetenv("SDL_AUDIODRIVER");
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(lines(r.out).at(0), "levelId = 4");
  const Wav w = readWav(dir / "w.wav");
  ASSERT_TRUE(w.error.empty()) << w.error;
  EXPECT_EQ(w.rate, kRate);
  EXPECT_GT(w.seconds(), frames / 60.0 * 0.9) << "its real clock, at most the frame rate";
  const std::vector<float> s = mid(w);
  EXPECT_LE(measure(w).truePeak, -1.0);
  ASSERT_FALSE(onsets(s, kRate).empty()) << "the match track is heard";
  // Where the music begins is found from its waveform, not from the onsets: under the whistle
  // its beginning is no jump in loudness.
  const size_t past = Mixdown::resampled(*content::sounds::whistle()).size() + 100 * kMs;
  Found music;
  for (int i = 0; i < content::sounds::kMatchTracks; ++i) {
    const std::vector<float> track = Mixdown::resampled(*content::sounds::matchTrack(i));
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
// scripted match above makes it: the sounds that greet a result, the whistle, the chime, the
// crowd. They sit within a few dB of each other, but for the hits, every one of which is louder
// than all of them, and each leaves room for another over it.
TEST(EffectClips, HitsLeadTheRestSitTogetherAndAllLeaveHeadroom) {
  namespace sounds = content::sounds;
  const std::vector<ClipRef> others = {sounds::punch(0), sounds::punch(1),    sounds::punch(2), sounds::punch(3),
                                       sounds::click(),  sounds::whistle(),   sounds::bell(),   sounds::cheer(),
                                       sounds::chime(),  sounds::exhausted(), sounds::oohs()[0]};
  auto level = [&](const ClipRef& c, const char* kind) {
    SCOPED_TRACE(c->name);
    const std::vector<float> s = Mixdown::resampled(*c);
    const double l = loudestWindow(s, kRate, 0, s.size(), 100 * kMs), peak = peakDbfs(s);
    figure(std::string(kind) + " " + c->name + ": loudest 100 ms", l, "LUFS");
    figure(std::string(kind) + " " + c->name + ": peak", peak, "dBFS");
    EXPECT_LE(peak, -6.0) << "two at once must still fit under the limiter's ceiling";
    return l;
  };
  double lo = 0, hi = -200, quietestHit = 0;
  for (const ClipRef& c : others) {
    const double l = level(c, "clip");
    lo = std::min(lo, l);
    hi = std::max(hi, l);
  }
  for (int k = 0; k < 4; ++k) quietestHit = std::min(quietestHit, level(sounds::hits()[size_t(k * 9 + 4)], "hit"));
  EXPECT_LE(hi - lo, 8.0) << "from " << lo << " to " << hi << " LUFS";
  EXPECT_GE(quietestHit, hi + 2) << "the quietest hit against the loudest of the rest";
}

// The referee's pea whistle holds one bright pitch near 2.9 kHz, warbled by a few percent by the
// pea: measured by its rising zero crossings in each 20 ms of its held part.
TEST(EffectClips, TheWhistleHoldsItsPitch) {
  const std::vector<float> s = Mixdown::resampled(*content::sounds::whistle());
  double lowest = 1e9, highest = 0;
  for (size_t from = 60 * kMs; from + 20 * kMs <= 540 * kMs; from += 20 * kMs) {
    int rises = 0;
    for (size_t i = from + 1; i < from + 20 * kMs; ++i) rises += s[i - 1] < 0 && s[i] >= 0;
    const double hz = rises / 0.02;
    lowest = std::min(lowest, hz);
    highest = std::max(highest, hz);
  }
  figure("whistle: lowest pitch over 20 ms", lowest, "Hz");
  figure("whistle: highest pitch over 20 ms", highest, "Hz");
  EXPECT_GT(lowest, 2900 * 0.95);
  EXPECT_LT(highest, 2900 * 1.05);
}

}  // namespace
}  // namespace ka::test
