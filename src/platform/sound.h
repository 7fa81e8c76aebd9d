#pragma once
// Sound emitters: a clip on an object, played through the engine's audio backend.

#include "platform/audio.h"
#include "platform/object.h"

namespace ka {

class SoundEmitter : public Component {
 public:
  SoundEmitter() = default;
  explicit SoundEmitter(ClipRef clip, bool loop = false, float volume = 1)
      : clip_(std::move(clip)), loop_(loop), volume_(volume) {}

  const ClipRef& clip() const { return clip_; }
  void setClip(ClipRef c);
  bool loop() const { return loop_; }
  void setLoop(bool l) { loop_ = l; }
  float volume() const { return volume_; }
  void setVolume(float v);

  /// From the start, cutting off what this emitter was playing.
  void play();
  void stop();
  bool isPlaying() const;

 protected:
  /// The clip is got ready as soon as the emitter is in a scene, so its first play is heard.
  void onAttach() override;
  void onDetach() override { stop(); }

 private:
  ClipRef clip_;
  bool loop_ = false;
  float volume_ = 1;
  int voice_ = 0;
};

}  // namespace ka
