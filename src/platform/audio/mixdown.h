#pragma once
// Everything a run plays, mixed on the run's own clock into a 48 kHz stereo WAV file: what a
// listener at the device would have heard, for checking the sound where there is no device.

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/audio/limiter.h"
#include "platform/audio/wav_file.h"

namespace ka {

/// Samples per second of the file.
constexpr int kMixdownRate = 48000;

/// The voices of a run as it reports them, each at its moment in seconds on the file's timeline,
/// in order of time. Mixing, making the clips and writing happen on a thread of its own, so
/// the frames that report never wait for them.
class Mixdown {
 public:
  /// Opens the file; nullptr with `error` set when it cannot be written.
  static std::unique_ptr<Mixdown> open(const std::string& path, std::string* error);
  ~Mixdown();

  void start(double at, int voice, const ClipRef& clip, bool loop, float volume, float pan = 0);
  /// The voice moves to its new volume over a few milliseconds, as a fader does.
  void setVolume(double at, int voice, float volume);
  /// The voice fades out over `fade` seconds (never less than a few milliseconds).
  void stop(double at, int voice, double fade = kStopFade);
  /// Nothing more will be reported before `at`: the file can be mixed up to there.
  void advance(double at);
  /// Mixes up to `at`, ends the file and closes it; false with `error` set when it could not be
  /// written whole. Reports after this are ignored.
  bool finish(double at, std::string* error);

  /// A clip as the file's samples at 48 kHz, each channel apart (made first when it is a recipe).
  static std::vector<std::vector<float>> resampledChannels(const SoundClip& clip);
  /// The same, its channels' mean: what a mono speaker plays of it.
  static std::vector<float> resampled(const SoundClip& clip);

 private:
  struct Event {
    enum Kind { Start, Volume, Stop, Advance, Finish } kind;
    int64_t sample;
    int voice = 0;
    ClipRef clip;
    bool loop = false;
    float volume = 0;
    float pan = 0;
    double fade = 0;
  };
  struct Voice {
    const std::vector<std::vector<float>>* channels;
    int64_t start;
    bool loop;
    PanGains pan;
    float gain, target, step;  ///< the gain now, where it is going, and by how much a sample
    bool ending = false;       ///< fading out: gone once the gain is 0
    /// Sets the gain moving to `to` over `samples`.
    void moveTo(float to, int64_t samples);
  };

  Mixdown() = default;
  void post(Event e);
  void run();
  /// One event in its turn; true once it has closed the file.
  bool handle(const Event& e);
  void apply(const Event& e);
  /// Mixes and writes the samples before `sample`.
  void mixTo(int64_t sample);
  /// Through the limiter and into the file; the limiter's delay is taken out, so every sound
  /// is where its frame puts it.
  void write(std::vector<float>& mix, size_t frames);
  /// What is still in the limiter, out to the file.
  void flush();
  const std::vector<std::vector<float>>& samplesOf(const ClipRef& clip);

  WavFile file_;
  std::mutex mutex_;
  std::condition_variable wake_, drained_;
  std::deque<Event> queue_;
  bool finished_ = false;  // on the game's side: finish() has been called
  bool done_ = false;      // on the mixing side: the file is closed
  std::string error_;

  // The mixing thread's own.
  int64_t written_ = 0;
  std::map<int, Voice> voices_;
  std::map<const SoundClip*, std::pair<ClipRef, std::vector<std::vector<float>>>> clips_;
  std::vector<int16_t> block_;
  Limiter limiter_{kMixdownRate, 2};
  size_t lead_ = limiter_.delay();  ///< the limiter's first frames, silence, not written
  std::thread thread_;              // last: it starts once the rest is in place
};

}  // namespace ka
