#pragma once
// A sound backend that also writes what it plays to a file (--audio-out).

#include <memory>
#include <string>

#include "platform/audio/audio.h"
#include "platform/audio/mixdown.h"

namespace ka {

/// Plays through another backend (the device, or the silent one where there is none) and mixes
/// into the file exactly the voices that one really starts, stops and turns up or down, at the
/// real clock of the frame they happen in. The file's timeline starts with the first frame.
class AudioOut final : public AudioBackend, private AudioListener {
 public:
  AudioOut(std::unique_ptr<AudioBackend> through, std::unique_ptr<Mixdown> file);
  ~AudioOut() override;

  using AudioBackend::play;
  using AudioBackend::stop;
  int play(const ClipRef& clip, bool loop, float volume, float pan) override {
    return through_->play(clip, loop, volume, pan);
  }
  void stop(int voice, double fade) override { through_->stop(voice, fade); }
  bool isPlaying(int voice) const override { return through_->isPlaying(voice); }
  void setVolume(int voice, float volume) override { through_->setVolume(voice, volume); }
  void prepare(const ClipRef& clip) override { through_->prepare(clip); }
  void setMakingAhead(size_t work) override { through_->setMakingAhead(work); }
  void update(double realTime) override;
  const char* name() const override { return through_->name(); }

  /// Ends the file one frame after the last one began (the run is over); false with `error` set
  /// when it could not be written whole. The sound goes on playing; the file hears no more.
  bool finish(std::string* error);

 private:
  void started(int voice, const ClipRef& clip, bool loop, float volume, float pan) override;
  void volumeChanged(int voice, float volume) override;
  void stopped(int voice, double fade) override;

  std::unique_ptr<AudioBackend> through_;
  std::unique_ptr<Mixdown> file_;
  bool begun_ = false;
  double origin_ = 0;    ///< the real clock of the first frame
  double now_ = 0;       ///< the file's time of the current frame
  double lastStep_ = 0;  ///< the current frame's length
};

}  // namespace ka
