#include "platform/audio/silent_audio.h"

#include <gtest/gtest.h>

#include <memory>

namespace ka {
namespace {

/// A clip of `seconds` of silence; the backends only look at its name and length.
ClipRef clipOf(const char* name, double seconds, int rate = 1000) {
  auto c = std::make_shared<SoundClip>();
  c->name = name;
  c->sampleRate = rate;
  c->samples.assign(size_t(seconds * rate), 0.0f);
  return c;
}

TEST(SilentAudio, VoicePlaysForItsClipsLengthOnTheRealClock) {
  SilentAudio audio;
  EXPECT_STREQ(audio.name(), "silent");
  audio.update(10.0);
  const int voice = audio.play(clipOf("punch", 0.5), false, 0.8f);
  ASSERT_GT(voice, 0);
  EXPECT_TRUE(audio.isPlaying(voice));
  audio.update(10.3);
  EXPECT_TRUE(audio.isPlaying(voice));
  EXPECT_FLOAT_EQ(audio.volume(voice), 0.8f);
  audio.update(10.6);
  EXPECT_FALSE(audio.isPlaying(voice));

  // The clock never runs back, so an ended voice stays ended.
  audio.update(10.1);
  EXPECT_FALSE(audio.isPlaying(voice));
  EXPECT_DOUBLE_EQ(audio.now(), 10.6);
}

TEST(SilentAudio, LoopingVoicePlaysUntilStopped) {
  SilentAudio audio;
  const int music = audio.play(clipOf("music", 1.0), true, 1.0f);
  const int bell = audio.play(clipOf("bell", 1.0), false, 1.0f);
  audio.update(500.0);
  EXPECT_TRUE(audio.isPlaying(music));
  EXPECT_FALSE(audio.isPlaying(bell));
  audio.setVolume(music, 0.25f);
  EXPECT_FLOAT_EQ(audio.volume(music), 0.25f);
  audio.stop(music);
  EXPECT_FALSE(audio.isPlaying(music));
  audio.stop(music);  // stopping twice is harmless
  audio.stop(12345);
}

TEST(SilentAudio, StoppingOneVoiceLeavesTheOthers) {
  SilentAudio audio;
  const auto clip = clipOf("hit", 2.0);
  const int a = audio.play(clip, false, 1.0f);
  const int b = audio.play(clip, false, 1.0f);
  EXPECT_NE(a, b);
  audio.stop(a);
  EXPECT_FALSE(audio.isPlaying(a));
  EXPECT_TRUE(audio.isPlaying(b));
  const int c = audio.play(clip, false, 1.0f);
  EXPECT_GT(c, b);  // ids are never handed out again
}

TEST(SilentAudio, ClipsThatCannotSoundAreNeverPlaying) {
  SilentAudio audio;
  EXPECT_EQ(audio.play(nullptr, false, 1.0f), 0);
  EXPECT_FALSE(audio.isPlaying(0));
  for (bool loop : {false, true}) {
    const int voice = audio.play(clipOf("empty", 0.0), loop, 1.0f);
    EXPECT_GT(voice, 0);
    EXPECT_FALSE(audio.isPlaying(voice));
  }
  auto noRate = std::make_shared<SoundClip>();
  noRate->sampleRate = 0;
  noRate->samples.assign(100, 0.0f);
  EXPECT_FALSE(audio.isPlaying(audio.play(noRate, false, 1.0f)));
}

TEST(RecordingAudio, ListsPlaysAndStopsThatCutSomethingOff) {
  RecordingAudio audio;
  EXPECT_STREQ(audio.name(), "recording");
  audio.update(1.0);
  const int whistle = audio.play(clipOf("whistle", 0.5), false, 0.5f);
  audio.update(2.0);
  const int music = audio.play(clipOf("music", 4.0), true, 0.7f);
  audio.play(nullptr, false, 1.0f);
  audio.stop(whistle);  // already over: nothing was cut off
  audio.stop(music);
  audio.stop(music);

  ASSERT_EQ(audio.played().size(), 2u);
  EXPECT_EQ(audio.played()[0].clip, "whistle");
  EXPECT_DOUBLE_EQ(audio.played()[0].realTime, 1.0);
  EXPECT_FALSE(audio.played()[0].loop);
  EXPECT_FLOAT_EQ(audio.played()[0].volume, 0.5f);
  EXPECT_EQ(audio.played()[1].clip, "music");
  EXPECT_DOUBLE_EQ(audio.played()[1].realTime, 2.0);
  EXPECT_TRUE(audio.played()[1].loop);
  EXPECT_EQ(audio.stopped(), std::vector<std::string>{"music"});

  const int bell = audio.play(clipOf("bell", 1.0), false, 1.0f);
  audio.clear();
  EXPECT_TRUE(audio.played().empty());
  EXPECT_TRUE(audio.stopped().empty());
  EXPECT_TRUE(audio.isPlaying(bell));  // forgetting the lists does not silence anything
}

}  // namespace
}  // namespace ka
