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

/// A clip's samples in the device's rate, format and channel count, converted a piece at a time.
class Conversion {
 public:
  Conversion(ClipRef clip, int frequency, Uint16 format, int channels)
      : clip_(std::move(clip)), frameBytes_(size_t(channels) * SDL_AUDIO_BITSIZE(format) / 8) {
    const SoundClip& c = *clip_;
    inChannels_ = c.channels > 1 ? 2 : 1;
    frames_ = size_t(std::llround(double(c.frames()) * frequency / c.sampleRate));
    // SDL's resampler holds back its last stretch of output even when flushed, so the clip goes in
    // with silence after it and comes out cut to exactly its own length.
    padding_ = (size_t(std::ceil(4096.0 * c.sampleRate / frequency)) + 64) * inChannels_;
    stream_ = SDL_NewAudioStream(AUDIO_F32SYS, Uint8(inChannels_), c.sampleRate, format, Uint8(channels), frequency);
    failed_ = !stream_ || frames_ == 0;
  }
  ~Conversion() {
    if (stream_) SDL_FreeAudioStream(stream_);
  }
  Conversion(const Conversion&) = delete;
  Conversion& operator=(const Conversion&) = delete;

  /// Converts about `budget` more of the samples (counted as Making counts its work; the clip must
  /// be made); returns the work done. done() says when it is over, pcm() then holds the result.
  size_t step(size_t budget) {
    const std::vector<float>& source = clip_->made();
    size_t spent = 0;
    while (!done() && spent < budget) {
      if (put_ < source.size() + padding_) {
        // The samples, every one finite within -1..1, then the silence after them.
        const size_t end = std::min(source.size() + padding_, put_ + kMakingPiece * inChannels_);
        piece_.assign(end - put_, 0.0f);
        for (size_t i = put_; i < std::min(end, source.size()); ++i)
          piece_[i - put_] = std::isfinite(source[i]) ? std::clamp(source[i], -1.0f, 1.0f) : 0.0f;
        failed_ = SDL_AudioStreamPut(stream_, piece_.data(), int(piece_.size() * sizeof(float))) != 0;
        spent += (end - put_) / inChannels_;
        put_ = end;
        if (!failed_ && put_ == source.size() + padding_) failed_ = SDL_AudioStreamFlush(stream_) != 0;
        continue;
      }
      // Out again a piece at a time, up to the clip's own length.
      const size_t want = frames_ * frameBytes_;
      const size_t have = std::min(size_t(std::max(SDL_AudioStreamAvailable(stream_), 0)), want - pcm_.size());
      const size_t take = std::min(have, kMakingPiece * frameBytes_);
      if (pcm_.capacity() < want) pcm_.reserve(want);
      const size_t at = pcm_.size();
      pcm_.resize(at + take);
      if (take > 0 && SDL_AudioStreamGet(stream_, pcm_.data() + at, int(take)) != int(take)) failed_ = true;
      spent += take / frameBytes_ / kPassShare + 1;
      if (take < have || failed_) continue;
      // All there is: whole frames only, and never none.
      pcm_.resize(pcm_.size() / frameBytes_ * frameBytes_);
      failed_ = failed_ || pcm_.empty();
      got_ = true;
    }
    if (failed_ && !reported_) {
      reported_ = true;
      std::fprintf(stderr, "knockabout: cannot convert %s for the device: %s\n", clip_->name.c_str(), SDL_GetError());
    }
    return spent;
  }
  bool done() const { return failed_ || got_; }
  bool failed() const { return failed_; }
  const ClipRef& clip() const { return clip_; }
  std::vector<Uint8> takePcm() { return std::move(pcm_); }

 private:
  ClipRef clip_;
  size_t frameBytes_, inChannels_ = 1, frames_ = 0, padding_ = 0, put_ = 0;
  SDL_AudioStream* stream_ = nullptr;
  std::vector<float> piece_;
  std::vector<Uint8> pcm_;
  bool failed_ = false, got_ = false, reported_ = false;
};

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
/// Where there are no threads (the browser build), clips are made and converted for the device
/// between frames, a fixed amount of work a frame: no frame waits for a whole clip (a song is
/// over a second of a slow phone's time), and the same clips are ready by the same frame on every
/// run. The clips go in the order they were asked for, but one that is to play now goes first.
constexpr bool kMakeBetweenFrames = true;
#else
/// Elsewhere the clips are made on a thread of their own (see ClipMaker), so a frame never waits
/// for one, and converted for the device as they first play.
constexpr bool kMakeBetweenFrames = false;
#endif

/// Makes clips from their recipes on a thread of its own (none where there are no threads).
class ClipMaker {
 public:
  ClipMaker() {
    if (!kMakeBetweenFrames) thread_ = std::thread([this] { run(); });
  }
  ~ClipMaker() {
    if (!thread_.joinable()) return;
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
    if (!playable(clip)) {
      // Not made yet: an effect is dropped rather than played late; music starts once made.
      ask(clip, /*now=*/loop);
      if (!loop) return 0;
      pending_.push_back({clip, volume, pan, ++lastVoice_});
      return lastVoice_;
    }
    return start(clip, loop, volume, pan, ++lastVoice_);
  }

  void prepare(const ClipRef& clip) override {
    if (clip && !playable(clip)) ask(clip, /*now=*/false);
  }
  void setMakingAhead(size_t work) override { makingAhead_ = work; }

  void update(double) override {
    if (kMakeBetweenFrames) makeBetweenFrames();
    for (size_t i = 0; i < pending_.size();) {
      if (!playable(pending_[i].clip)) {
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

  /// A clip that can start at once: made, and in the browser converted for the device too.
  bool playable(const ClipRef& clip) const {
    if (!kMakeBetweenFrames) return clip->ready();
    for (const Clip& c : clips_)
      if (c.key == clip.get() && c.source.lock() == clip) return true;
    return false;
  }

  /// Has the clip made (and, between frames, converted): first of all when it is to play now.
  void ask(const ClipRef& clip, bool now) {
    if (!kMakeBetweenFrames) {
      maker_.request(clip);
      return;
    }
    const auto queued = std::find(toMake_.begin(), toMake_.end(), clip);
    if (queued != toMake_.end() && !(now && queued != toMake_.begin())) return;
    if (queued != toMake_.end()) toMake_.erase(queued);
    // The one under way is kept going: its work so far is not lost, and it is soon done.
    const bool busy = converting_ && !toMake_.empty() && toMake_.front() == converting_->clip();
    if (now)
      toMake_.insert(toMake_.begin() + (busy ? 1 : 0), clip);
    else
      toMake_.push_back(clip);
  }

  /// A fixed amount of the clips' making and conversion, in the order they are wanted.
  void makeBetweenFrames() {
    size_t done = 0;
    while (!toMake_.empty()) {
      const ClipRef clip = toMake_.front();
      if (playable(clip)) {
        toMake_.pop_front();
        continue;
      }
      const bool now = std::any_of(pending_.begin(), pending_.end(), [&](const Pending& p) { return p.clip == clip; });
      if (done >= (now ? kMakingBetweenFrames : std::min(makingAhead_, kMakingBetweenFrames))) break;
      const size_t left = kMakingBetweenFrames - done;
      const size_t share = now ? left : std::min(left, makingAhead_ - std::min(makingAhead_, done));
      if (!clip->ready()) {
        done += std::max<size_t>(clip->makeSome(share), 1);
        continue;
      }
      if (!converting_ || converting_->clip() != clip)
        converting_ = std::make_unique<Conversion>(clip, frequency_, format_, channels_);
      done += std::max<size_t>(converting_->step(share), 1);
      if (!converting_->done()) continue;
      if (!converting_->failed()) keep(clip, converting_->takePcm());
      converting_.reset();
      toMake_.pop_front();  // a clip that cannot be converted is not tried again
    }
  }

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

    Conversion conversion(clip, frequency_, format_, channels_);
    while (!conversion.done()) conversion.step(size_t(-1));
    return conversion.failed() ? nullptr : keep(clip, conversion.takePcm());
  }

  /// The clip's converted samples as a chunk SDL_mixer plays, kept for as long as the clip lives.
  Mix_Chunk* keep(const ClipRef& clip, std::vector<Uint8> pcm) {
    Clip c;
    c.source = clip;
    c.key = clip.get();
    c.pcm = std::move(pcm);
    c.chunk = gMix->Mix_QuickLoad_RAW(c.pcm.data(), Uint32(c.pcm.size()));
    if (!c.chunk) {
      std::fprintf(stderr, "knockabout: cannot load %s: %s\n", clip->name.c_str(), SDL_GetError());
      return nullptr;
    }
    clips_.push_back(std::move(c));
    return clips_.back().chunk;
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
  std::deque<ClipRef> toMake_;              // between frames: the clips wanted, in order
  std::unique_ptr<Conversion> converting_;  // between frames: the first one's, under way
  size_t makingAhead_ = kMakingBetweenFrames;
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
