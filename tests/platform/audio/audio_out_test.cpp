// The sound file of a backend: voices mixed where their frames put them, as the silent backend
// plays them, and clips at other rates brought to the file's.

#include "platform/audio/audio_out.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "kit/files.h"
#include "kit/sound.h"
#include "platform/audio/silent_audio.h"

namespace ka {
namespace {

ClipRef constant(const char* name, size_t frames, float value, int rate = kMixdownRate) {
  auto c = std::make_shared<SoundClip>();
  c->name = name;
  c->sampleRate = rate;
  c->samples.assign(frames, value);
  return c;
}

struct Case {
  const char* name;
  /// Runs frames of 10 ms (480 samples) on the backend; the file's time starts at the first.
  std::function<void(AudioBackend&, const std::function<void()>& nextFrame)> play;
  /// The file's samples from 0 that matter, by stretches: [from, to) holds `value` on the left,
  /// and on the right too unless `right` says otherwise.
  std::vector<std::tuple<size_t, size_t, float>> expect;
  /// Stretches that only move by small steps (a fade), no step over 1/200 of full scale.
  std::vector<std::pair<size_t, size_t>> smooth = {};
  std::vector<std::tuple<size_t, size_t, float>> right = {};
};

TEST(AudioOut, MixesEachVoiceFromItsFrameAtItsVolumeUntilItEndsOrIsStopped) {
  const ClipRef hundred = constant("short", 100, 0.5f);
  // A stop fades over kStopFade (576 samples), a loop fades in over 480, a volume moves in 240.
  const std::vector<Case> cases = {
      {"starts with its frame, at its volume",
       [&](AudioBackend& a, auto next) {
         next();
         a.play(hundred, false, 0.5f);
         next();
       },
       {{0, 480, 0}, {480, 580, 0.25f}, {580, 960, 0}}},
      {"a loop fades in, goes round until stopped, and fades out",
       [&](AudioBackend& a, auto next) {
         const int v = a.play(hundred, true, 1);
         next();
         next();
         a.stop(v);
         next();
         next();
       },
       {{480, 960, 0.5f}, {1540, 1920, 0}},
       {{0, 480}, {960, 1920}}},
      {"a stop fades a single sound out rather than cutting it",
       [&](AudioBackend& a, auto next) {
         const int v = a.play(constant("long", 4000, 0.5f), false, 1);
         next();
         a.stop(v, 0.02);
         next();
         next();
         next();
       },
       {{0, 480, 0.5f}, {480 + 960, 1920, 0}},
       {{480, 1920}}},
      {"a volume change moves from its frame, over a few milliseconds",
       [&](AudioBackend& a, auto next) {
         const int v = a.play(constant("long", 2000, 0.5f), false, 1);
         next();
         a.setVolume(v, 0.25f);
         next();
       },
       {{0, 480, 0.5f}, {720, 960, 0.125f}},
       {{480, 960}}},
      {"a voice is placed between the speakers, the far side falling away",
       [&](AudioBackend& a, auto next) {
         a.play(constant("left", 480, 0.5f), false, 1, -0.5f);
         next();
         a.play(constant("right", 480, 0.5f), false, 1, 1);
         next();
       },
       {{0, 480, 0.5f}, {480, 960, 0}},
       {},
       {{0, 480, 0.25f}, {480, 960, 0.5f}}},
      {"voices add up, and the limiter holds their sum under its ceiling",
       [&](AudioBackend& a, auto next) {
         a.play(constant("a", 480, 0.75f), false, 1);
         a.play(constant("b", 480, 0.75f), false, 1);
         next();
       },
       {{0, 480, Limiter::kCeiling}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    std::string error;
    auto file = Mixdown::open((dir / "out.wav").string(), &error);
    ASSERT_TRUE(file) << error;
    AudioOut out(std::make_unique<SilentAudio>(), std::move(file));
    // The engine's real clock reads the end of the first frame when it begins.
    double clock = 5.0;
    out.update(clock);
    c.play(out, [&] {
      clock += 0.01;
      out.update(clock);
    });
    ASSERT_TRUE(out.finish(&error)) << error;
    const test::Wav w = test::readWav(dir / "out.wav");
    ASSERT_TRUE(w.error.empty()) << w.error;
    for (size_t side = 0; side < 2; ++side) {
      SCOPED_TRACE(side ? "right" : "left");
      for (const auto& [from, to, value] : side && !c.right.empty() ? c.right : c.expect) {
        ASSERT_LE(to, w.frames());
        for (size_t i = from; i < to; ++i) ASSERT_NEAR(w.channel[side][i], value, 1.5 / 32768) << "sample " << i;
      }
      for (const auto& [from, to] : c.smooth)
        for (size_t i = from + 1; i < to; ++i)
          ASSERT_LE(std::fabs(w.channel[side][i] - w.channel[side][i - 1]), 1 / 200.0f) << "sample " << i;
    }
  }
}

TEST(AudioOut, AClipAtAnotherRateIsBroughtToTheFilesWithoutAddingToIt) {
  // A clip made at 24 kHz: a 1 kHz tone comes out a 1 kHz tone, twice as many samples.
  auto tone = std::make_shared<SoundClip>();
  tone->sampleRate = 24000;
  for (int i = 0; i < 24000; ++i) tone->samples.push_back(0.5f * float(std::sin(2 * M_PI * 1000 * i / 24000.0)));
  const std::vector<float> out = Mixdown::resampled(*tone);
  ASSERT_EQ(out.size(), 48000u);
  double worst = 0;
  for (size_t i = 100; i + 100 < out.size(); ++i)
    worst = std::max(worst, std::fabs(out[i] - 0.5 * std::sin(2 * M_PI * 1000 * double(i) / 48000)));
  EXPECT_LT(test::dB(worst / 0.5), -60);
}

}  // namespace
}  // namespace ka
