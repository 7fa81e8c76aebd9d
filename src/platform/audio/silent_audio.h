#pragma once
// Sound backends without a device: the game keeps time with its clips all the same.

#include <map>
#include <string>
#include <vector>

#include "platform/audio/audio.h"

namespace ka {

/// Plays nothing, but a voice is playing from play() until its clip's length has passed on the
/// real clock given to update() (a looping voice until it is stopped), so a game without an
/// audio device behaves as one with. A clip of length 0 is never playing.
class SilentAudio : public AudioBackend {
 public:
  using AudioBackend::play;
  using AudioBackend::stop;
  /// 0 for a null clip; otherwise a new voice, started at the real time of the last update().
  int play(const ClipRef& clip, bool loop, float volume, float pan) override;
  /// Not playing from now on (the fade is the device's: nothing here sounds).
  void stop(int voice, double fade) override;
  bool isPlaying(int voice) const override;
  void setVolume(int voice, float volume) override;
  /// Advances the backend's clock to `realTime` (seconds); it never goes back.
  void update(double realTime) override;
  const char* name() const override { return "silent"; }

  /// The real time of the last update() (seconds; 0 before the first).
  double now() const { return now_; }
  /// The volume a playing voice was given, or 0 when it is not playing.
  float volume(int voice) const;

 protected:
  struct Voice {
    ClipRef clip;
    double startTime = 0;  ///< real seconds
    bool loop = false;
    float volume = 1;
    float pan = 0;
  };
  /// The voice while it is playing, else null.
  const Voice* playing(int voice) const;

 private:
  std::map<int, Voice> voices_;
  int nextVoice_ = 1;
  double now_ = 0;
};

/// A silent backend that also lists what the game asked it to play and to stop.
class RecordingAudio : public SilentAudio {
 public:
  struct Played {
    std::string clip;  ///< the clip's name
    double realTime;   ///< real seconds at play()
    bool loop;
    float volume;
    float pan;
  };

  using AudioBackend::play;
  using AudioBackend::stop;
  int play(const ClipRef& clip, bool loop, float volume, float pan) override;
  /// Lists the clip when the stop cut off a voice that was playing.
  void stop(int voice, double fade) override;
  const char* name() const override { return "recording"; }

  /// Every clip played, in order (plays of a null clip are not listed).
  const std::vector<Played>& played() const { return played_; }
  /// The clips whose playing voices were stopped, in order.
  const std::vector<std::string>& stopped() const { return stopped_; }
  /// Forgets both lists; voices go on playing.
  void clear();

 private:
  std::vector<Played> played_;
  std::vector<std::string> stopped_;
};

}  // namespace ka
