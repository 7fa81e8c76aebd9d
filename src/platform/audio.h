#pragma once
// Sound: clips made in memory, and the backends that play them.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace ka {

/// A mono clip of 32-bit float samples in -1..1: given at once (`samples`), or made on first need
/// from a recipe whose length is known before (see made()). A backend that never plays sound
/// never makes one, and one that does can make them on a thread of its own.
struct SoundClip {
  std::string name;
  int sampleRate = 44100;
  std::vector<float> samples;
  /// Set for a clip made on first need; `recipeFrames` samples long.
  std::function<std::vector<float>()> recipe;
  size_t recipeFrames = 0;

  /// The samples: for a recipe clip, made on the first call (from any thread, once).
  const std::vector<float>& made() const;
  /// The samples can be had without waiting.
  bool ready() const { return !recipe || ready_.load(std::memory_order_acquire); }
  size_t frames() const { return recipe ? recipeFrames : samples.size(); }
  /// Seconds.
  double length() const { return sampleRate > 0 ? double(frames()) / sampleRate : 0.0; }

 private:
  mutable std::once_flag once_;
  mutable std::vector<float> made_;
  mutable std::atomic<bool> ready_{false};
};
using ClipRef = std::shared_ptr<const SoundClip>;

/// Told what a backend really plays, as it happens: a voice that starts sounding, a change of
/// its volume, and a stop that cuts it off. A voice that is refused (no channel free, a clip not
/// made in time) is never started; one that ends by itself is not reported.
class AudioListener {
 public:
  virtual ~AudioListener() = default;
  virtual void started(int voice, const ClipRef& clip, bool loop, float volume) = 0;
  virtual void volumeChanged(int voice, float volume) = 0;
  virtual void stopped(int voice) = 0;
};

/// Plays clips on voices. A voice id is positive and never reused within a run.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  /// Starts the clip from its beginning; returns the voice, or 0 when it cannot play.
  virtual int play(const ClipRef& clip, bool loop, float volume) = 0;
  virtual void stop(int voice) = 0;
  virtual bool isPlaying(int voice) const = 0;
  virtual void setVolume(int voice, float volume) = 0;
  /// A clip that may be played soon: a backend that makes clips ahead of their first play starts
  /// on it. Never needed for playing.
  virtual void prepare(const ClipRef& clip) { (void)clip; }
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
