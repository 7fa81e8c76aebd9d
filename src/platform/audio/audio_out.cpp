#include "platform/audio/audio_out.h"

#include <algorithm>

namespace ka {

AudioOut::AudioOut(std::unique_ptr<AudioBackend> through, std::unique_ptr<Mixdown> file)
    : through_(std::move(through)), file_(std::move(file)) {
  through_->setListener(this);
}

AudioOut::~AudioOut() { through_->setListener(nullptr); }

void AudioOut::update(double realTime) {
  if (!begun_) {
    // The real clock starts at 0 and has just advanced by the first frame's length.
    begun_ = true;
    origin_ = realTime;
    lastStep_ = std::clamp(realTime, 0.0, 0.25);
  }
  const double t = std::max(now_, realTime - origin_);
  if (t > now_) lastStep_ = t - now_;
  now_ = t;
  // What the backend starts in its own update (music that was waiting to be made) starts now.
  through_->update(realTime);
  if (file_) file_->advance(now_);
}

bool AudioOut::finish(std::string* error) {
  if (!file_) return true;
  const bool ok = file_->finish(now_ + lastStep_, error);
  file_.reset();
  return ok;
}

void AudioOut::started(int voice, const ClipRef& clip, bool loop, float volume, float pan) {
  if (file_) file_->start(now_, voice, clip, loop, volume, pan);
}

void AudioOut::volumeChanged(int voice, float volume) {
  if (file_) file_->setVolume(now_, voice, volume);
}

void AudioOut::stopped(int voice, double fade) {
  if (file_) file_->stop(now_, voice, fade);
}

}  // namespace ka
