#pragma once
// Sound through SDL_mixer, for when the machine has an audio device.

#include <memory>
#include <string>

#include "platform/audio/audio.h"

namespace ka::sdl {

/// Opens the audio device (48 kHz stereo, the rate the game makes its effects at, or whatever
/// rate and channel count the device insists on) with 32 mixing channels. Returns nullptr with `error` set when there
/// is no device, or when a mixer backend is already open: SDL_mixer drives one device per process. Clips are converted
/// to the device's format on first play and kept for the backend's life (a clip whose last owner let it go is dropped
/// once it is no longer playing).
std::unique_ptr<AudioBackend> openMixerAudio(std::string* error);

}  // namespace ka::sdl
