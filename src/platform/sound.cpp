/*
 * Gives each emitter at most one current voice; voice_ is 0 for none, but may also hold the number
 * of a voice that has ended.
 */
#include "platform/sound.h"

#include "platform/engine.h"

namespace ka {

void SoundEmitter::onAttach() {
  if (clip_) engine().audio().prepare(clip_);
}

void SoundEmitter::setClip(ClipRef c) {
  clip_ = std::move(c);
  if (clip_) engine().audio().prepare(clip_);
}

void SoundEmitter::play() {
  AudioBackend& audio = engine().audio();
  // voice_ is about to be overwritten, and a looping voice left running could no longer be stopped
  // from here.
  if (voice_) audio.stop(voice_);
  voice_ = clip_ ? audio.play(clip_, loop_, volume_) : 0;
}

void SoundEmitter::stop() {
  if (!voice_) return;
  engine().audio().stop(voice_);
  voice_ = 0;
}

bool SoundEmitter::isPlaying() const { return voice_ && engine().audio().isPlaying(voice_); }

void SoundEmitter::setVolume(float v) {
  if (v == volume_) return;
  volume_ = v;
  if (voice_) engine().audio().setVolume(voice_, v);
}

}  // namespace ka
