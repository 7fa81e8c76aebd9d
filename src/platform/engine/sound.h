#pragma once
// Sound emitters: a clip on an object, played through the engine's audio backend.

#include "platform/audio/audio.h"
#include "platform/engine/object.h"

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
  /// Where the next play sounds: -1 left, 0 the middle, 1 right (see PanGains).
  float pan() const { return pan_; }
  SoundEmitter& setPan(float p) {
    pan_ = p;
    return *this;
  }
  /// Each play is panned by where the object stands in the camera's view instead: from the
  /// middle of the view (0) to its edges (±`reach`).
  SoundEmitter& panByPosition(float reach) {
    panReach_ = reach;
    return *this;
  }
  /// How long a stop fades out (seconds): a few milliseconds unless set, longer for music.
  SoundEmitter& setStopFade(double seconds) {
    stopFade_ = seconds;
    return *this;
  }

  /// From the start, cutting off what this emitter was playing (faded, never a click).
  void play();
  void stop();
  bool isPlaying() const;

 protected:
  /// The clip is got ready as soon as the emitter is in a scene, so its first play is heard.
  void onAttach() override;
  /// A looping sound stops with its object (faded); a single one plays on to its end, so the
  /// click of a button that changes the scene is heard across the load.
  void onDetach() override;

 private:
  float panNow() const;

  ClipRef clip_;
  bool loop_ = false;
  float volume_ = 1;
  float pan_ = 0;
  float panReach_ = 0;
  double stopFade_ = kStopFade;
  int voice_ = 0;
};

}  // namespace ka
