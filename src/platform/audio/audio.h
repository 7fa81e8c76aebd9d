#pragma once
// Sound: clips made in memory, and the backends that play them.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/making.h"

namespace ka {

/// A clip of 32-bit float samples in -1..1, mono or stereo (left and right interleaved): given at
/// once (`samples`), or made on first need from a recipe whose length is known before (see
/// made()). A backend that never plays sound never makes one, and one that does can make them on
/// a thread of its own, or a piece at a time between frames (makeSome()). A clip may also be another clip's samples
/// played at a rate of its own
/// (`source`): the same sound higher or lower, made once for both.
struct SoundClip {
  std::string name;
  int sampleRate = 44100;
  /// 1 or 2.
  int channels = 1;
  std::vector<float> samples;
  /// Set for a clip made on first need; `recipeFrames` frames long.
  std::function<Making()> recipe;
  size_t recipeFrames = 0;
  /// Set for a recipe clip made in order of time that says how far it is (see soFar()): where clips
  /// are made between frames, it may start playing once its beginning is made.
  bool madeInOrder = false;
  /// Set for a clip that plays another's samples (at this clip's rate, in its channels).
  std::shared_ptr<const SoundClip> source;

  /// The samples: for a recipe clip, made on the first call (from any thread, once).
  const std::vector<float>& made() const;
  /// Does about `budget` more of a recipe clip's work (counted as Making counts it, from any
  /// thread) and returns how much it did; ready() says when the samples are whole.
  size_t makeSome(size_t budget) const;
  /// The samples final so far, from the beginning: all of them once ready(); while a recipe clip is
  /// made a piece at a time, those its recipe has said are final (see Making::Shown), else none.
  /// For the thread that makes the clip: another may see them change.
  std::span<const float> soFar() const;
  /// Lets go of a recipe clip's samples (a later made() makes them again): for a backend that
  /// keeps them converted for its device and reads them no more.
  void letGo() const;
  /// The samples can be had without waiting.
  bool ready() const {
    if (source) return source->ready();
    return !recipe || ready_.load(std::memory_order_acquire);
  }
  size_t frames() const {
    if (source) return source->frames();
    return recipe ? recipeFrames : samples.size() / size_t(channels > 1 ? 2 : 1);
  }
  /// Seconds.
  double length() const { return sampleRate > 0 ? double(frames()) / sampleRate : 0.0; }

 private:
  mutable std::mutex mutex_;
  mutable std::unique_ptr<Making> making_;
  mutable std::vector<float> made_;
  mutable std::atomic<bool> ready_{false};
  mutable std::span<const float> shown_;
};
using ClipRef = std::shared_ptr<const SoundClip>;

/// Where a voice sounds between the speakers: -1 left only, 0 both alike, 1 right only. The
/// nearer side keeps its full level and the other falls away, as a device's panning does, so a
/// sound in the middle is as loud as it was made.
struct PanGains {
  float left = 1, right = 1;
};
PanGains panGains(float pan);

/// How long a stop takes to fade a voice out, in seconds, when its caller names none: short
/// enough to read as a cut, long enough that the cut is no click.
constexpr double kStopFade = 0.012;

/// Told what a backend really plays, as it happens: a voice that starts sounding, a change of
/// its volume, and a stop that fades it out over `fade` seconds. A voice that is refused (no
/// channel free, a clip not made in time) is never started; one that ends by itself is not
/// reported.
class AudioListener {
 public:
  virtual ~AudioListener() = default;
  virtual void started(int voice, const ClipRef& clip, bool loop, float volume, float pan) = 0;
  virtual void volumeChanged(int voice, float volume) = 0;
  virtual void stopped(int voice, double fade) = 0;
};

/// Plays clips on voices. A voice id is positive and never reused within a run.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  /// Starts the clip from its beginning at `pan` (see PanGains); returns the voice, or 0 when it
  /// cannot play.
  virtual int play(const ClipRef& clip, bool loop, float volume, float pan) = 0;
  int play(const ClipRef& clip, bool loop, float volume) { return play(clip, loop, volume, 0); }
  /// Ends the voice: from now on it is not playing, and what still sounds of it fades out over
  /// `fade` seconds (at least a few milliseconds: a sound is never cut off mid-wave).
  virtual void stop(int voice, double fade) = 0;
  void stop(int voice) { stop(voice, kStopFade); }
  virtual bool isPlaying(int voice) const = 0;
  virtual void setVolume(int voice, float volume) = 0;
  /// A clip that may be played soon: a backend that makes clips ahead of their first play starts
  /// on it. Never needed for playing.
  virtual void prepare(const ClipRef& clip) { (void)clip; }
  /// Where clips are made between frames: how much work a frame (counted as Making counts it)
  /// those asked for ahead of their first play may take; one that is to play now always gets
  /// kMakingBetweenFrames. Lower while each frame has much else to do.
  virtual void setMakingAhead(size_t work) { (void)work; }
  /// Called once a frame with the real clock (seconds), for backends that keep time themselves.
  virtual void update(double realTime) { (void)realTime; }
  /// Backend name for diagnostics ("mixer", "silent", "recording").
  virtual const char* name() const = 0;

  /// Who hears of every voice this backend really starts and stops (nullptr: nobody). Called on
  /// the game's thread, from within play(), stop(), setVolume() and update().
  void setListener(AudioListener* listener) { listener_ = listener; }

 protected:
  AudioListener* listener() const { return listener_; }

 private:
  AudioListener* listener_ = nullptr;
};

}  // namespace ka
