#include "platform/audio/silent_audio.h"

#include <iterator>

namespace ka {

int SilentAudio::play(const ClipRef& clip, bool loop, float volume, float pan) {
  if (!clip) return 0;
  const int voice = nextVoice_++;
  // A clip with no samples has already ended; it still gets its own voice, as with a device.
  if (clip->length() > 0) {
    voices_[voice] = Voice{clip, now_, loop, volume, pan};
    if (AudioListener* l = listener()) l->started(voice, clip, loop, volume, pan);
  }
  return voice;
}

void SilentAudio::stop(int voice, double fade) {
  if (AudioListener* l = listener(); l && playing(voice)) l->stopped(voice, fade);
  voices_.erase(voice);
}

const SilentAudio::Voice* SilentAudio::playing(int voice) const {
  const auto it = voices_.find(voice);
  if (it == voices_.end()) return nullptr;
  const Voice& v = it->second;
  if (!v.loop && now_ - v.startTime >= v.clip->length()) return nullptr;
  return &v;
}

bool SilentAudio::isPlaying(int voice) const { return playing(voice) != nullptr; }

void SilentAudio::setVolume(int voice, float volume) {
  if (!playing(voice)) return;
  voices_[voice].volume = volume;
  if (AudioListener* l = listener()) l->volumeChanged(voice, volume);
}

float SilentAudio::volume(int voice) const {
  const Voice* v = playing(voice);
  return v ? v->volume : 0.0f;
}

void SilentAudio::update(double realTime) {
  if (realTime > now_) now_ = realTime;
  // Forget ended voices so a long run does not keep every clip it ever played.
  for (auto it = voices_.begin(); it != voices_.end();) {
    it = playing(it->first) ? std::next(it) : voices_.erase(it);
  }
}

int RecordingAudio::play(const ClipRef& clip, bool loop, float volume, float pan) {
  const int voice = SilentAudio::play(clip, loop, volume, pan);
  if (clip) played_.push_back({clip->name, now(), loop, volume, pan});
  return voice;
}

void RecordingAudio::stop(int voice, double fade) {
  if (const Voice* v = playing(voice)) stopped_.push_back(v->clip->name);
  SilentAudio::stop(voice, fade);
}

void RecordingAudio::clear() {
  played_.clear();
  stopped_.clear();
}

}  // namespace ka
