#include "platform/engine/sound.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/world.h"

namespace ka {

void SoundEmitter::onAttach() {
  if (clip_) engine().audio().prepare(clip_);
}

void SoundEmitter::onDetach() {
  if (loop_) stop();
  voice_ = 0;
}

void SoundEmitter::setClip(ClipRef c) {
  clip_ = std::move(c);
  if (clip_) engine().audio().prepare(clip_);
}

float SoundEmitter::panNow() const {
  if (panReach_ == 0) return pan_;
  const View view = engine().currentView();
  const float halfWidth = view.halfHeight * float(view.width) / float(std::max(view.height, 1));
  if (!(halfWidth > 0)) return pan_;
  const float x = (gameObject().transform().position().x - view.center.x) / halfWidth;
  return std::clamp(x, -1.0f, 1.0f) * panReach_;
}

void SoundEmitter::play() {
  AudioBackend& audio = engine().audio();
  if (voice_) audio.stop(voice_, kStopFade);
  voice_ = clip_ ? audio.play(clip_, loop_, volume_, panNow()) : 0;
}

void SoundEmitter::stop() {
  if (!voice_) return;
  engine().audio().stop(voice_, stopFade_);
  voice_ = 0;
}

bool SoundEmitter::isPlaying() const { return voice_ && engine().audio().isPlaying(voice_); }

void SoundEmitter::setVolume(float v) {
  if (v == volume_) return;
  volume_ = v;
  if (voice_) engine().audio().setVolume(voice_, v);
}

}  // namespace ka
