// The SDL_mixer backend. With a sound card it is tried as the game would use it; its
// behaviour is checked on SDL's dummy audio driver, which mixes in real time like a device
// but needs no hardware.

#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <future>
#include <optional>
#include <thread>
#include <vector>

#include "platform/audio/synth.h"
#include "platform/sdl/mixer_audio.h"

namespace ka::sdl {
namespace {

ClipRef tone(double seconds, int rate = 44100, std::string name = "tone") {
  auto clip = std::make_shared<SoundClip>();
  clip->name = std::move(name);
  clip->sampleRate = rate;
  clip->samples.resize(size_t(seconds * rate));
  for (size_t i = 0; i < clip->samples.size(); ++i) clip->samples[i] = 0.3f * std::sin(float(i) * 0.05f);
  return clip;
}

/// Polls for what another thread (the device's, or one making a clip) gets done, for as long
/// as a busy machine may take: the bound is only ever reached by a fault.
template <class Done>
bool eventually(Done done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return done();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

/// The channel playing, when exactly one is.
std::optional<int> onlyPlayingChannel() {
  std::optional<int> found;
  for (int ch = 0; ch < Mix_AllocateChannels(-1); ++ch)
    if (Mix_Playing(ch)) {
      if (found) return std::nullopt;
      found = ch;
    }
  return found;
}

TEST(MixerAudio, PlaysOnTheRealDeviceWhenThereIsOne) {
  std::string error;
  auto audio = openMixerAudio(&error);
  if (!audio) {
    EXPECT_FALSE(error.empty());
    GTEST_SKIP() << "no audio device here: " << error;
  }
  EXPECT_STREQ(audio->name(), "mixer");
  const int voice = audio->play(tone(0.2), false, 0.5f);
  EXPECT_GT(voice, 0);
  EXPECT_TRUE(audio->isPlaying(voice));
  audio->stop(voice);
  EXPECT_FALSE(audio->isPlaying(voice));
}

class DummyDevice : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* old = std::getenv("SDL_AUDIODRIVER")) saved_ = old;
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    audio_ = openMixerAudio(&error);
    ASSERT_TRUE(audio_) << error;
  }
  void TearDown() override {
    audio_.reset();
    if (saved_)
      setenv("SDL_AUDIODRIVER", saved_->c_str(), 1);
    else
      unsetenv("SDL_AUDIODRIVER");
  }
  std::optional<std::string> saved_;
  std::unique_ptr<AudioBackend> audio_;
};

TEST_F(DummyDevice, VoicesArePositiveNeverReusedAndTrackTheirOwnChannel) {
  const ClipRef loop = tone(0.5);
  // Fill every channel, then one more: that one cannot play.
  std::vector<int> voices;
  for (int i = 0; i < 32; ++i) voices.push_back(audio_->play(loop, true, 1));
  for (size_t i = 0; i < voices.size(); ++i) {
    EXPECT_GT(voices[i], 0);
    if (i) {
      EXPECT_GT(voices[i], voices[i - 1]);
    }
    EXPECT_TRUE(audio_->isPlaying(voices[i]));
  }
  EXPECT_EQ(audio_->play(loop, true, 1), 0) << "all 32 channels are busy";

  // Stopping ends the voice at once; its channel fades it out, and gives way to a new voice
  // (a new one, and the old voice stays stopped although its channel is playing again).
  ASSERT_TRUE(eventually([] { return Mix_FadingChannel(5) == MIX_NO_FADING; })) << "a loop fades in";
  audio_->stop(voices[5]);
  EXPECT_FALSE(audio_->isPlaying(voices[5]));
  EXPECT_EQ(Mix_FadingChannel(5), MIX_FADING_OUT) << "a stop is faded, never a cut";
  const int next = audio_->play(loop, false, 1);
  EXPECT_GT(next, voices.back());
  EXPECT_TRUE(audio_->isPlaying(next));
  EXPECT_FALSE(audio_->isPlaying(voices[5]));
  EXPECT_TRUE(audio_->isPlaying(voices[4]));
  EXPECT_TRUE(audio_->isPlaying(voices[6]));

  for (int v : {0, -3, next + 100}) {
    EXPECT_FALSE(audio_->isPlaying(v));
    audio_->stop(v);  // harmless
    audio_->setVolume(v, 1);
  }
}

TEST_F(DummyDevice, AClipThatEndsStopsPlayingByItself) {
  const int voice = audio_->play(tone(0.05), false, 1);
  ASSERT_GT(voice, 0);
  // The device consumes the clip in real time; wait generously, never for a set time.
  EXPECT_TRUE(eventually([&] { return !audio_->isPlaying(voice); }));
}

TEST_F(DummyDevice, ClipsAreConvertedToTheDevicesFormatOnce) {
  int rate = 0, channels = 0;
  Uint16 format = 0;
  ASSERT_NE(Mix_QuerySpec(&rate, &format, &channels), 0);
  const int bytesPerFrame = channels * SDL_AUDIO_BITSIZE(format) / 8;
  // A one-second clip at another rate still lasts one second on the device, to the frame.
  for (int clipRate : {rate / 2, rate, 48000, 8000}) {
    SCOPED_TRACE(clipRate);
    const int voice = audio_->play(tone(1.0, clipRate), false, 1);
    auto ch = onlyPlayingChannel();
    ASSERT_TRUE(ch);
    EXPECT_NEAR(double(Mix_GetChunk(*ch)->alen) / bytesPerFrame, rate, 1.0);
    EXPECT_EQ(Mix_GetChunk(*ch)->alen % bytesPerFrame, 0u) << "whole frames only";
    audio_->stop(voice);
    ASSERT_TRUE(eventually([] { return Mix_Playing(-1) == 0; })) << "the stop's fade ends";
  }
  const ClipRef clip = tone(1.0, rate / 2);
  const int first = audio_->play(clip, false, 1);
  auto ch = onlyPlayingChannel();
  ASSERT_TRUE(ch);
  const Mix_Chunk* chunk = Mix_GetChunk(*ch);
  ASSERT_NE(chunk, nullptr);
  audio_->stop(first);
  ASSERT_TRUE(eventually([] { return Mix_Playing(-1) == 0; }));
  audio_->play(clip, false, 1);
  ch = onlyPlayingChannel();
  ASSERT_TRUE(ch);
  EXPECT_EQ(Mix_GetChunk(*ch), chunk) << "the same clip reuses its conversion";
}

TEST_F(DummyDevice, VolumeMapsOntoTheMixersRangeAndIsClamped) {
  // A single sound (a loop fades in, its volume rising from 0 meanwhile).
  const int voice = audio_->play(tone(5), false, 0.5f);
  auto ch = onlyPlayingChannel();
  ASSERT_TRUE(ch);
  EXPECT_EQ(Mix_Volume(*ch, -1), MIX_MAX_VOLUME / 2);
  const std::pair<float, int> cases[] = {{1.0f, MIX_MAX_VOLUME}, {0.0f, 0},
                                         {2.0f, MIX_MAX_VOLUME}, {-1.0f, 0},
                                         {std::nanf(""), 0},     {0.25f, MIX_MAX_VOLUME / 4}};
  for (auto [volume, expected] : cases) {
    audio_->setVolume(voice, volume);
    EXPECT_EQ(Mix_Volume(*ch, -1), expected) << volume;
  }
}

TEST_F(DummyDevice, NothingToPlayGivesNoVoiceAndOnlyOneMixerOpensAtATime) {
  EXPECT_EQ(audio_->play(nullptr, false, 1), 0);
  EXPECT_EQ(audio_->play(std::make_shared<SoundClip>(), false, 1), 0);
  auto broken = std::make_shared<SoundClip>();
  broken->samples = {0.1f, 0.2f};
  broken->sampleRate = 0;
  EXPECT_EQ(audio_->play(broken, false, 1), 0);

  std::string error;
  EXPECT_EQ(openMixerAudio(&error), nullptr);
  EXPECT_NE(error.find("already open"), std::string::npos) << error;
  audio_.reset();
  audio_ = openMixerAudio(&error);
  EXPECT_TRUE(audio_) << "reopens once closed: " << error;
}

TEST_F(DummyDevice, AClipLetGoKeepsSoundingUntilItEnds) {
  ClipRef clip = tone(0.3, 44100, "short-lived");
  const int voice = audio_->play(clip, false, 1);
  auto ch = onlyPlayingChannel();
  ASSERT_TRUE(ch);
  const Mix_Chunk* chunk = Mix_GetChunk(*ch);
  clip.reset();  // the game no longer holds it, but it is still sounding
  const int other = audio_->play(tone(0.3, 44100, "next"), true, 1);
  EXPECT_TRUE(audio_->isPlaying(voice)) << "still playing: not freed under the mixer";
  EXPECT_TRUE(audio_->isPlaying(other));
  EXPECT_EQ(Mix_GetChunk(*ch), chunk);
}

/// A clip made from a recipe that waits until the test lets it finish.
struct GatedClip {
  std::promise<void> open;
  std::shared_future<void> gate = open.get_future().share();
  ClipRef clip = makeClip(gate);
  static ClipRef makeClip(std::shared_future<void> gate) {
    return synth::lazy(
        "gated", 0.25,
        [gate] {
          gate.wait();
          return std::vector<float>(44100 / 4, 0.2f);
        },
        44100);
  }
};

bool waitReady(const ClipRef& c) {
  return eventually([&] { return c->ready(); });
}

TEST_F(DummyDevice, AClipNotMadeYetIsMadeOnItsOwnThreadAndNeverHoldsUpAPlay) {
  GatedClip effect;
  // Asked for before it is made: the effect is dropped at once rather than played late.
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(audio_->play(effect.clip, false, 1), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
  effect.open.set_value();
  ASSERT_TRUE(waitReady(effect.clip)) << "the mixer never made the clip";
  const int voice = audio_->play(effect.clip, false, 1);
  EXPECT_GT(voice, 0);
  EXPECT_TRUE(audio_->isPlaying(voice));

  // Music asked for early plays as soon as it is made, and counts as playing meanwhile.
  GatedClip music;
  const int loop = audio_->play(music.clip, true, 0.5f);
  ASSERT_GT(loop, 0);
  EXPECT_TRUE(audio_->isPlaying(loop));
  music.open.set_value();
  ASSERT_TRUE(waitReady(music.clip));
  audio_->update(0);
  EXPECT_TRUE(audio_->isPlaying(loop));
  audio_->stop(loop);
  EXPECT_FALSE(audio_->isPlaying(loop));

  // A clip got ready ahead of its first play is heard on that play.
  GatedClip early;
  early.open.set_value();
  audio_->prepare(early.clip);
  ASSERT_TRUE(waitReady(early.clip));
  EXPECT_GT(audio_->play(early.clip, false, 1), 0);
}

TEST_F(DummyDevice, StoppingMusicThatWasNotMadeYetKeepsItFromStartingLater) {
  GatedClip music;
  const int loop = audio_->play(music.clip, true, 1);
  audio_->stop(loop);
  EXPECT_FALSE(audio_->isPlaying(loop));
  music.open.set_value();
  ASSERT_TRUE(waitReady(music.clip));
  audio_->update(0);
  EXPECT_FALSE(audio_->isPlaying(loop));
  EXPECT_FALSE(onlyPlayingChannel().has_value()) << "the stopped music started anyway";
}

}  // namespace
}  // namespace ka::sdl
