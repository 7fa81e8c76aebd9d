#pragma once
// Sound: clips made in memory, and the backends that play them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ka {

/// A mono clip of 32-bit float samples in -1..1.
struct SoundClip {
  std::string name;
  int sampleRate = 44100;
  std::vector<float> samples;
  /// Seconds.
  double length() const { return sampleRate > 0 ? double(samples.size()) / sampleRate : 0.0; }
};
using ClipRef = std::shared_ptr<const SoundClip>;

/// Plays clips on voices. A voice id is positive and never reused within a run.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  /// Starts the clip from its beginning; returns the voice, or 0 when it cannot play.
  virtual int play(const ClipRef& clip, bool loop, float volume) = 0;
  virtual void stop(int voice) = 0;
  virtual bool isPlaying(int voice) const = 0;
  virtual void setVolume(int voice, float volume) = 0;
  /// Called once a frame with the real clock (seconds), for backends that keep time themselves.
  virtual void update(double realTime) { (void)realTime; }
  /// Backend name for diagnostics ("mixer", "silent", "recording").
  virtual const char* name() const = 0;
};

}  // namespace ka
