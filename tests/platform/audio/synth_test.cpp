#include "platform/audio/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/audio/silent_audio.h"

namespace ka {
namespace {

TEST(Synth, ClickIsAShortCleanClip) {
  const ClipRef click = synth::clickClip();
  ASSERT_NE(click, nullptr);
  EXPECT_EQ(click->name, "click");
  EXPECT_EQ(click->sampleRate, synth::kSampleRate);
  EXPECT_NEAR(click->length(), 0.04, 0.01);

  float peak = 0;
  for (const float s : click->samples) {
    ASSERT_TRUE(std::isfinite(s));
    ASSERT_LE(std::fabs(s), 1.0f);
    peak = std::max(peak, std::fabs(s));
  }
  EXPECT_NEAR(peak, 0.33f, 1e-4f);
  // Starting or ending on a jump would add a pop of its own to every press.
  EXPECT_LT(std::fabs(click->samples.front()), 0.05f);
  EXPECT_LT(std::fabs(click->samples.back()), 1e-3f);

  EXPECT_EQ(synth::clickClip()->samples, click->samples);  // the same every run
}

TEST(Synth, FinishedClipsStayWithinFullScale) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float values[] = {3.0f, -3.0f, nan, 0.5f};
  int i = 0;
  const ClipRef c = synth::make(
      "loud", 4.0 / 100, [&](double) { return values[i++ % 4]; }, 100);
  EXPECT_EQ(c->name, "loud");
  EXPECT_EQ(c->sampleRate, 100);
  EXPECT_EQ(c->samples, (std::vector<float>{1.0f, -1.0f, 0.0f, 0.5f}));
  EXPECT_TRUE(synth::make("none", 0.0, [](double) { return 1.0f; })->samples.empty());
}

TEST(Synth, OscillatorsAndEnvelopesAtTheirLandmarks) {
  struct Case {
    const char* what;
    float got, expect;
  };
  const Case cases[] = {
      {"sine quarter", synth::sine(0.25), 1.0f},
      {"sine wraps negative", synth::sine(-0.75), 1.0f},
      {"square high half", synth::square(0.25), 1.0f},
      {"square low half", synth::square(0.75), -1.0f},
      {"square duty", synth::square(0.3, 0.25), -1.0f},
      {"triangle trough", synth::triangle(0.0), -1.0f},
      {"triangle crest", synth::triangle(0.5), 1.0f},
      {"triangle next period", synth::triangle(1.25), 0.0f},
      {"saw start", synth::saw(0.0), -1.0f},
      {"saw middle", synth::saw(2.5), 0.0f},
      {"decay start", synth::decay(0.0, 0.1), 1.0f},
      {"decay half-life", synth::decay(0.2, 0.1), 0.25f},
      {"attack midway", synth::attackDecay(0.005, 0.01, 0.1), 0.5f},
      {"attack top", synth::attackDecay(0.01, 0.01, 0.1), 1.0f},
      {"before start", synth::attackDecay(-1, 0.01, 0.1), 0.0f},
      {"adsr attack", synth::adsr(0.05, 0.1, 0.1, 0.5f, 1.0, 0.2), 0.5f},
      {"adsr decay", synth::adsr(0.15, 0.1, 0.1, 0.5f, 1.0, 0.2), 0.75f},
      {"adsr sustain", synth::adsr(0.6, 0.1, 0.1, 0.5f, 1.0, 0.2), 0.5f},
      {"adsr release", synth::adsr(1.1, 0.1, 0.1, 0.5f, 1.0, 0.2), 0.25f},
      {"adsr over", synth::adsr(1.3, 0.1, 0.1, 0.5f, 1.0, 0.2), 0.0f},
      {"adsr let go early", synth::adsr(0.2, 0.2, 0.1, 0.5f, 0.1, 0.2), 0.25f},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.got, c.expect, 1e-5f) << c.what;
}

TEST(Synth, SweepGlidesWithoutAJumpInPhase) {
  struct Case {
    double from, to, seconds;
  };
  const Case cases[] = {{2000, 500, 0.1}, {200, 800, 0.05}, {0, 400, 0.1}, {300, 300, 0.1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to << " Hz");
    const auto freq = [&](double t) {
      const double h = 1e-6;
      return (synth::sweepPhase(t + h, c.from, c.to, c.seconds) - synth::sweepPhase(t - h, c.from, c.to, c.seconds)) /
             (2 * h);
    };
    EXPECT_NEAR(synth::sweepPhase(0, c.from, c.to, c.seconds), 0, 1e-12);
    EXPECT_NEAR(freq(1e-5), c.from, std::max(c.from, c.to) * 0.01);
    EXPECT_NEAR(freq(c.seconds), c.to, c.to * 0.01);  // no step across the end of the glide
    EXPECT_NEAR(freq(c.seconds * 3), c.to, c.to * 1e-6);
  }
}

TEST(Synth, FiltersAndLevels) {
  std::vector<float> dc(2000, 1.0f), nyquist(2000);
  for (size_t i = 0; i < nyquist.size(); ++i) nyquist[i] = i % 2 ? -1.0f : 1.0f;
  synth::lowPass(dc, 1000);
  synth::lowPass(nyquist, 1000);
  EXPECT_NEAR(dc.back(), 1.0f, 1e-3f);
  EXPECT_LT(std::fabs(nyquist.back()), 0.1f);

  std::vector<float> quiet = {0.1f, -0.2f, 0.05f}, silence(3, 0.0f);
  synth::normalize(quiet, 0.8f);
  synth::normalize(silence, 0.8f);
  EXPECT_FLOAT_EQ(quiet[1], -0.8f);
  EXPECT_FLOAT_EQ(quiet[0], 0.4f);
  EXPECT_EQ(silence, std::vector<float>(3, 0.0f));

  std::vector<float> mixed = {1.0f};
  synth::mixInto(mixed, std::vector<float>{1.0f, 1.0f}, 0.5f, 1);
  EXPECT_EQ(mixed, (std::vector<float>{1.0f, 0.5f, 0.5f}));

  std::vector<float> tail(100, 1.0f);
  synth::fadeOut(tail, 0.01, 1000);
  EXPECT_EQ(tail[89], 1.0f);
  EXPECT_EQ(tail[99], 0.0f);
  EXPECT_LT(tail[95], tail[94]);
}

TEST(Synth, NoiseIsSeededAndWithinRange) {
  synth::Noise a(9), b(9), c(10);
  double sum = 0;
  bool differs = false;
  for (int i = 0; i < 20000; ++i) {
    const float x = a();
    ASSERT_EQ(x, b());
    differs |= x != c();
    ASSERT_GE(x, -1.0f);
    ASSERT_LT(x, 1.0f);
    sum += x;
  }
  EXPECT_TRUE(differs);
  EXPECT_NEAR(sum / 20000, 0.0, 0.02);
}

TEST(LazyClip, IsMadeOnlyWhenAskedOnceFromAnyThreadAndKeepsItsPromisedLength) {
  std::atomic<int> makes{0};
  const ClipRef c = synth::lazy(
      "slow", 0.5,
      [&] {
        ++makes;
        return std::vector<float>(100, 2.0f);  // too short, and too loud
      },
      1000);
  // Known before anything is made: a silent backend plays it for its length without making it.
  EXPECT_EQ(c->frames(), 500u);
  EXPECT_DOUBLE_EQ(c->length(), 0.5);
  EXPECT_FALSE(c->ready());
  SilentAudio audio;
  audio.update(1);
  const int voice = audio.play(c, false, 1);
  audio.update(1.4);
  EXPECT_TRUE(audio.isPlaying(voice));
  EXPECT_EQ(makes, 0);

  std::vector<std::thread> askers;
  for (int i = 0; i < 4; ++i) askers.emplace_back([&] { c->made(); });
  for (std::thread& t : askers) t.join();
  EXPECT_EQ(makes, 1);
  EXPECT_TRUE(c->ready());
  ASSERT_EQ(c->made().size(), 500u);
  EXPECT_EQ(c->made().front(), 1.0f);  // clamped
  EXPECT_EQ(c->made().back(), 0.0f);   // padded with silence
}

/// A recipe of the kind the songs are: notes rendered into a track, mixed, saturated and
/// normalised, with the notes' work handed to a making of their own.
Making note(std::vector<float>& track, size_t at, double hz, synth::Noise& noise) {
  synth::LowPass tone(3000);
  const std::vector<float> s =
      co_await synth::rendering(0.3, [&](double t) { return tone(float(synth::saw(t * hz)) + 0.1f * noise()); });
  synth::mixInto(track, s, 0.5f, at);
  co_return {};
}

/// `notes` counts the notes begun, over every attempt; the one numbered `failAt` throws.
Making tune(int* notes, int failAt) {
  std::vector<float> track;
  co_await synth::growing(track, 48000);
  synth::Noise noise(3);
  for (int i = 0; i < 12; ++i) {
    if (++*notes == failAt) throw std::runtime_error("the recipe ran out of something");
    co_await note(track, size_t(i) * 3000, 220 * (1 + i % 5), noise);
  }
  std::vector<float> both = co_await synth::interleaving(track, track);
  for (float& x : both) x = std::tanh(2 * x);
  co_await synth::highPassing(both, 20, synth::kSampleRate, 2, 0);
  co_await synth::normalizing(both, 0.5f);
  co_return both;
}

TEST(Making, APieceAtATimeMakesTheSameSamplesAsAllAtOnceAndKeepsToItsBudget) {
  int wholeNotes = 0, piecesNotes = 0;
  const ClipRef whole = synth::lazyStereo("whole", 1.0, std::function<Making()>([&] { return tune(&wholeNotes, 0); }));
  const ClipRef pieces =
      synth::lazyStereo("pieces", 1.0, std::function<Making()>([&] { return tune(&piecesNotes, 0); }));
  constexpr size_t kBudget = 3000;
  int calls = 0;
  while (!pieces->ready()) {
    const size_t spent = pieces->makeSome(kBudget);
    ++calls;
    // The last piece may pass the budget, never by more than a piece.
    ASSERT_TRUE(spent > 0 || pieces->ready()) << "only the last may have nothing left to count";
    ASSERT_LE(spent, kBudget + 8 * kMakingPiece);
  }
  EXPECT_GT(calls, 10);
  EXPECT_EQ(pieces->makeSome(kBudget), 0u) << "made: nothing left to do";
  ASSERT_EQ(pieces->made().size(), 96000u);
  EXPECT_EQ(pieces->made(), whole->made());
  float peak = 0;
  for (const float x : whole->made()) peak = std::max(peak, std::fabs(x));
  EXPECT_NEAR(peak, 0.5f, 1e-6f);
}

TEST(Making, ARecipeThatFailsPartWayIsBegunAgainAtTheNextAsk) {
  int notes = 0, wholeNotes = 0;
  const ClipRef c = synth::lazyStereo("flaky", 1.0, std::function<Making()>([&] { return tune(&notes, 3); }));
  EXPECT_THROW(
      {
        while (!c->ready()) c->makeSome(2000);
      },
      std::runtime_error);
  EXPECT_FALSE(c->ready());
  EXPECT_EQ(notes, 3);
  const ClipRef good = synth::lazyStereo("good", 1.0, std::function<Making()>([&] { return tune(&wholeNotes, 0); }));
  EXPECT_EQ(c->made(), good->made()) << "begun again from the start, not from where it failed";
}

}  // namespace
}  // namespace ka
