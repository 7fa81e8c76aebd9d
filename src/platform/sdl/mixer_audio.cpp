#include "platform/sdl/mixer_audio.h"

#include "platform/audio/limiter.h"
#include "platform/sdl/quiet_stderr.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace ka::sdl {
namespace {

constexpr int kChannels = 32;

// SDL_mixer is opened with the audio device, not linked into the game: it brings a dozen
// decoders and their libraries the game never uses, and mapping them cost every start
// (headless runs included) several milliseconds.
// clang-format off: it cannot settle on one layout for this list.
#define KA_MIXER_FUNCTIONS(X) \
  X(Mix_AllocateChannels)     \
  X(Mix_CloseAudio)           \
  X(Mix_FadeInChannelTimed)   \
  X(Mix_FadeOutChannel)       \
  X(Mix_FadingChannel)        \
  X(Mix_FreeChunk)            \
  X(Mix_GetChunk)             \
  X(Mix_HaltChannel)          \
  X(Mix_OpenAudioDevice)      \
  X(Mix_PlayChannelTimed)     \
  X(Mix_Playing)              \
  X(Mix_QuerySpec)            \
  X(Mix_QuickLoad_RAW)        \
  X(Mix_SetPanning)           \
  X(Mix_SetPostMix)           \
  X(Mix_Volume)
// clang-format on

struct MixerLibrary {
#define KA_MIXER_SLOT(f) decltype(&::f) f = nullptr;
  KA_MIXER_FUNCTIONS(KA_MIXER_SLOT)
#undef KA_MIXER_SLOT
};

const MixerLibrary* gMix = nullptr;

/// Loads SDL_mixer once per process; false with `error` set when it cannot be had.
bool loadMixer(std::string* error) {
  if (gMix) return true;
  static MixerLibrary lib;
#ifdef KA_MIXER_LINKED
  (void)error;  // linked in: nothing can be missing
#define KA_MIXER_LINK(f) lib.f = &::f;
  KA_MIXER_FUNCTIONS(KA_MIXER_LINK)
#undef KA_MIXER_LINK
#else
  void* object = SDL_LoadObject(KA_MIXER_LIBRARY);
  if (!object) {
    if (error) *error = std::string("no sound mixer (") + KA_MIXER_LIBRARY + "): " + SDL_GetError();
    return false;
  }
  bool complete = true;
#define KA_MIXER_FIND(f)                                                  \
  lib.f = reinterpret_cast<decltype(&::f)>(SDL_LoadFunction(object, #f)); \
  complete = complete && lib.f;
  KA_MIXER_FUNCTIONS(KA_MIXER_FIND)
#undef KA_MIXER_FIND
  if (!complete) {
    if (error) *error = std::string("the sound mixer ") + KA_MIXER_LIBRARY + " lacks " + SDL_GetError();
    SDL_UnloadObject(object);
    return false;
  }
#endif
  gMix = &lib;
  return true;
}

/// Only one backend may own SDL_mixer's device at a time.
bool gOpen = false;

int mixVolume(float volume) {
  if (!std::isfinite(volume)) volume = 0;
  return int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
/// Makes clips from their recipes between frames, one a frame, where there are no threads (the
/// browser build): a frame then waits for one clip at most, never for the whole set.
class ClipMaker {
 public:
  void request(const ClipRef& clip) { queue_.push_back(clip); }
  void between() {
    if (queue_.empty()) return;
    const ClipRef next = std::move(queue_.front());
    queue_.pop_front();
    next->made();
  }

 private:
  std::deque<ClipRef> queue_;
};
#else
/// Makes clips from their recipes on a thread of its own, so a frame never waits for one.
class ClipMaker {
 public:
  ClipMaker() : thread_([this] { run(); }) {}
  ~ClipMaker() {
    {
      std::lock_guard lock(mutex_);
      quit_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }
  void request(const ClipRef& clip) {
    {
      std::lock_guard lock(mutex_);
      queue_.push_back(clip);
    }
    wake_.notify_one();
  }
  void between() {}

 private:
  void run() {
    for (;;) {
      ClipRef next;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [&] { return quit_ || !queue_.empty(); });
        if (quit_) return;
        next = std::move(queue_.front());
        queue_.pop_front();
      }
      next->made();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<ClipRef> queue_;
  bool quit_ = false;
  std::thread thread_;  // last: it starts once the rest is in place
};
#endif

class MixerAudio final : public AudioBackend {
 public:
  MixerAudio(int frequency, Uint16 format, int channels)
      : frequency_(frequency), format_(format), channels_(channels), limiter_(frequency, channels) {
    std::fill(std::begin(voiceOn_), std::end(voiceOn_), 0);
    gMix->Mix_SetPostMix(&MixerAudio::limit, this);
  }

  ~MixerAudio() override {
    gMix->Mix_SetPostMix(nullptr, nullptr);
    gMix->Mix_HaltChannel(-1);
    for (Clip& c : clips_) gMix->Mix_FreeChunk(c.chunk);
    clips_.clear();
    gMix->Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    gOpen = false;
  }

  using AudioBackend::play;
  using AudioBackend::stop;

  int play(const ClipRef& clip, bool loop, float volume, float pan) override {
    if (!clip || clip->frames() == 0 || clip->sampleRate <= 0) return 0;
    if (!clip->ready()) {
      // Not made yet: an effect is dropped rather than played late; music starts once made.
      maker_.request(clip);
      if (!loop) return 0;
      pending_.push_back({clip, volume, pan, ++lastVoice_});
      return lastVoice_;
    }
    return start(clip, loop, volume, pan, ++lastVoice_);
  }

  void prepare(const ClipRef& clip) override {
    if (clip && !clip->ready()) maker_.request(clip);
  }

  void update(double) override {
    maker_.between();
    for (size_t i = 0; i < pending_.size();) {
      if (!pending_[i].clip->ready()) {
        ++i;
        continue;
      }
      const Pending p = pending_[i];
      pending_.erase(pending_.begin() + std::ptrdiff_t(i));
      start(p.clip, /*loop=*/true, p.volume, p.pan, p.voice);
    }
  }

  void stop(int voice, double fade) override {
    std::erase_if(pending_, [&](const Pending& p) { return p.voice == voice; });
    const int ch = channelOf(voice);
    if (ch < 0) return;
    // The channel fades out by itself and stays busy until it is silent; the voice is over now.
    // (A loop still fading in, in its first milliseconds, is near silent: SDL_mixer would not
    // fade it out, so it is halted.)
    const int ms = int(std::lround(std::clamp(fade, 0.005, 5.0) * 1000));
    if (gMix->Mix_FadingChannel(ch) == MIX_FADING_IN || gMix->Mix_FadeOutChannel(ch, ms) == 0)
      gMix->Mix_HaltChannel(ch);
    voiceOn_[ch] = 0;
    if (AudioListener* l = listener()) l->stopped(voice, fade);
  }

  bool isPlaying(int voice) const override {
    for (const Pending& p : pending_)
      if (p.voice == voice) return true;
    return channelOf(voice) >= 0;
  }

  void setVolume(int voice, float volume) override {
    for (Pending& p : pending_)
      if (p.voice == voice) p.volume = volume;
    const int ch = channelOf(voice);
    if (ch < 0) return;
    gMix->Mix_Volume(ch, mixVolume(volume));
    if (AudioListener* l = listener()) l->volumeChanged(voice, volume);
  }

  const char* name() const override { return "mixer"; }

 private:
  /// A looping clip asked for before it was made.
  struct Pending {
    ClipRef clip;
    float volume, pan;
    int voice;
  };

  int start(const ClipRef& clip, bool loop, float volume, float pan, int voice) {
    Mix_Chunk* chunk = chunkFor(clip);
    if (!chunk) return 0;
    // Pick the channel ourselves so its volume is set before the first sample plays.
    int channel = -1;
    for (int ch = 0; ch < kChannels; ++ch) {
      if (!gMix->Mix_Playing(ch)) {
        channel = ch;
        break;
      }
    }
    // Every channel busy: one still fading out after its stop gives way (its voice is over);
    // with none of those, this sound is dropped.
    for (int ch = 0; ch < kChannels && channel < 0; ++ch) {
      if (voiceOn_[ch] != 0) continue;
      gMix->Mix_HaltChannel(ch);
      channel = ch;
    }
    if (channel < 0) return 0;
    gMix->Mix_Volume(channel, mixVolume(volume));
    // Full on both sides takes the channel's panning away altogether.
    const PanGains g = panGains(pan);
    gMix->Mix_SetPanning(channel, Uint8(std::lround(g.left * 255)), Uint8(std::lround(g.right * 255)));
    // A loop fades in over a few milliseconds (it may begin anywhere in its round), as the sound
    // file's mixing has it.
    const int played = loop ? gMix->Mix_FadeInChannelTimed(channel, chunk, -1, 10, -1)
                            : gMix->Mix_PlayChannelTimed(channel, chunk, 0, -1);
    if (played < 0) {
      std::fprintf(stderr, "knockabout: cannot play %s: %s\n", clip->name.c_str(), SDL_GetError());
      return 0;
    }
    voiceOn_[channel] = voice;
    if (AudioListener* l = listener()) l->started(voice, clip, loop, volume, pan);
    return voice;
  }

  struct Clip {
    std::weak_ptr<const SoundClip> source;
    const SoundClip* key = nullptr;
    std::vector<Uint8> pcm;  // the chunk points into this
    Mix_Chunk* chunk = nullptr;
  };

  /// The channel still playing this very voice, or -1. A channel's voice is replaced when the
  /// channel is reused, so a finished voice never reads as playing again.
  int channelOf(int voice) const {
    if (voice <= 0) return -1;
    for (int ch = 0; ch < kChannels; ++ch)
      if (voiceOn_[ch] == voice) return gMix->Mix_Playing(ch) ? ch : -1;
    return -1;
  }

  bool chunkInUse(const Mix_Chunk* chunk) const {
    for (int ch = 0; ch < kChannels; ++ch)
      if (gMix->Mix_Playing(ch) && gMix->Mix_GetChunk(ch) == chunk) return true;
    return false;
  }

  Mix_Chunk* chunkFor(const ClipRef& clip) {
    for (Clip& c : clips_)
      if (c.key == clip.get() && c.source.lock() == clip) return c.chunk;
    // Let go of conversions whose clips are gone (their address may even be reused now).
    std::erase_if(clips_, [&](Clip& c) {
      if (!c.source.expired() || chunkInUse(c.chunk)) return false;
      gMix->Mix_FreeChunk(c.chunk);
      return true;
    });

    Clip c;
    c.source = clip;
    c.key = clip.get();
    if (!convert(*clip, c.pcm)) return nullptr;
    c.chunk = gMix->Mix_QuickLoad_RAW(c.pcm.data(), Uint32(c.pcm.size()));
    if (!c.chunk) {
      std::fprintf(stderr, "knockabout: cannot load %s: %s\n", clip->name.c_str(), SDL_GetError());
      return nullptr;
    }
    clips_.push_back(std::move(c));
    return clips_.back().chunk;
  }

  /// Float samples at the clip's rate, mono or stereo → the device's rate, format and channel count.
  bool convert(const SoundClip& clip, std::vector<Uint8>& out) const {
    // SDL's resampler holds back its last stretch of output even when flushed, so the clip
    // goes in with silence after it and comes out cut to exactly its own length.
    const std::vector<float>& source = clip.made();
    const int inChannels = clip.channels > 1 ? 2 : 1;
    const size_t inFrames = source.size() / size_t(inChannels);
    const size_t frames = size_t(std::llround(double(inFrames) * frequency_ / clip.sampleRate));
    const size_t padding = (size_t(std::ceil(4096.0 * clip.sampleRate / frequency_)) + 64) * size_t(inChannels);
    std::vector<float> samples(source.size() + padding, 0.0f);
    for (size_t i = 0; i < source.size(); ++i)
      samples[i] = std::isfinite(source[i]) ? std::clamp(source[i], -1.0f, 1.0f) : 0.0f;
    const size_t frameBytes = size_t(channels_) * SDL_AUDIO_BITSIZE(format_) / 8;
    SDL_AudioStream* stream =
        SDL_NewAudioStream(AUDIO_F32SYS, Uint8(inChannels), clip.sampleRate, format_, Uint8(channels_), frequency_);
    bool ok = stream && frames > 0 &&
              SDL_AudioStreamPut(stream, samples.data(), int(samples.size() * sizeof(float))) == 0 &&
              SDL_AudioStreamFlush(stream) == 0;
    if (ok) {
      out.resize(size_t(std::max(SDL_AudioStreamAvailable(stream), 0)));
      ok = !out.empty() && SDL_AudioStreamGet(stream, out.data(), int(out.size())) == int(out.size());
      out.resize(std::min(out.size(), frames * frameBytes) / frameBytes * frameBytes);
      ok = ok && !out.empty();
    }
    if (!ok)
      std::fprintf(stderr, "knockabout: cannot convert %s for the device: %s\n", clip.name.c_str(), SDL_GetError());
    if (stream) SDL_FreeAudioStream(stream);
    return ok;
  }

  /// The mix as the device gets it, through the limiter the sound file's mixing uses too. Runs on
  /// SDL's audio thread.
  static void limit(void* self, Uint8* stream, int bytes) {
    auto& me = *static_cast<MixerAudio*>(self);
    const size_t channels = size_t(std::max(me.channels_, 1));
    if (me.format_ == AUDIO_F32SYS) {
      me.limiter_.process(reinterpret_cast<float*>(stream), size_t(bytes) / sizeof(float) / channels);
    } else if (me.format_ == AUDIO_S16SYS) {
      const size_t n = size_t(bytes) / sizeof(Sint16);
      me.scratch_.resize(n);
      const auto* in = reinterpret_cast<const Sint16*>(stream);
      for (size_t i = 0; i < n; ++i) me.scratch_[i] = float(in[i]) / 32768.0f;
      me.limiter_.process(me.scratch_.data(), n / channels);
      auto* out = reinterpret_cast<Sint16*>(stream);
      for (size_t i = 0; i < n; ++i) out[i] = Sint16(std::lround(me.scratch_[i] * 32767.0f));
    }
  }

  int frequency_;
  Uint16 format_;
  int channels_;
  Limiter limiter_;
  std::vector<float> scratch_;  // the audio thread's own
  int voiceOn_[kChannels];
  int lastVoice_ = 0;
  std::vector<Clip> clips_;  // a handful of clips; a scan is cheaper than hashing
  std::vector<Pending> pending_;
  ClipMaker maker_;
};

}  // namespace

std::unique_ptr<AudioBackend> openMixerAudio(std::string* error) {
  if (gOpen) {
    if (error) *error = "the mixer is already open";
    return nullptr;
  }
  if (!loadMixer(error)) return nullptr;
  int opened = -1;
  {
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0)
      opened = gMix->Mix_OpenAudioDevice(48000, MIX_DEFAULT_FORMAT, 2, 1024, nullptr,
                                         SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    else
      opened = -2;
  }
  if (opened == -2) {
    if (error) *error = std::string("no audio: ") + SDL_GetError();
    return nullptr;
  }
  if (opened != 0) {
    if (error) *error = std::string("no audio device: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  if (gMix->Mix_QuerySpec(&frequency, &format, &channels) == 0) {
    if (error) *error = std::string("the audio device gave no format: ") + SDL_GetError();
    gMix->Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  gMix->Mix_AllocateChannels(kChannels);
  gOpen = true;
  return std::make_unique<MixerAudio>(frequency, format, channels);
}

}  // namespace ka::sdl
