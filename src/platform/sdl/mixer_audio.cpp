#include "platform/sdl/mixer_audio.h"

#include "platform/audio/limiter.h"
#include "platform/sdl/quiet_stderr.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace ka::sdl {
namespace {

constexpr int kChannels = 32;
/// Where clips are made between frames, music made in order of time starts once this much of it
/// is ready for the device, and is made on ahead of where it plays (some five times as fast as it
/// plays at 60 frames a second).
constexpr double kStreamLead = 1.0;
/// Music playing while it is made is made first while less than kStreamAhead is ready past where
/// it plays, with the work a frame gives clips made ahead (a match frame has the fight to run), or
/// all of a frame's while less than kStreamLead is; further ahead, it gives the other clips their
/// turn (the match's effects, which are left out until made).
constexpr double kStreamAhead = 2.5;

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

/// A clip's samples in the device's rate, format and channel count, converted a piece at a time:
/// once the clip is made, or, streamed, as its samples are made in order of time (see
/// SoundClip::soFar), into a buffer of the whole clip's length that is silence where nothing has
/// been converted yet, so that it can play from its beginning while the rest is converted.
class Conversion {
 public:
  Conversion(ClipRef clip, int frequency, Uint16 format, int channels, bool streamed)
      : clip_(std::move(clip)), frameBytes_(size_t(channels) * SDL_AUDIO_BITSIZE(format) / 8), streamed_(streamed) {
    const SoundClip& c = *clip_;
    inChannels_ = c.channels > 1 ? 2 : 1;
    frames_ = size_t(std::llround(double(c.frames()) * frequency / c.sampleRate));
    // SDL's resampler holds back its last stretch of output even when flushed, so the clip goes in
    // with silence after it and comes out cut to exactly its own length.
    padding_ = (size_t(std::ceil(4096.0 * c.sampleRate / frequency)) + 64) * inChannels_;
    stream_ = SDL_NewAudioStream(AUDIO_F32SYS, Uint8(inChannels_), c.sampleRate, format, Uint8(channels), frequency);
    failed_ = !stream_ || frames_ == 0;
    if (!failed_) pcm_.reserve(want());
  }
  ~Conversion() {
    if (stream_) SDL_FreeAudioStream(stream_);
  }
  Conversion(const Conversion&) = delete;
  Conversion& operator=(const Conversion&) = delete;

  /// Whether step() has work it can do now: there are samples not yet converted, or silence still
  /// to write.
  bool canStep() const {
    if (done()) return false;
    if (streamed_ && !silenceWritten()) return true;
    return put_ < clip_->soFar().size() + (clip_->ready() ? padding_ : 0);
  }

  /// Converts about `budget` more of the samples there are so far (counted as Making counts its
  /// work); returns the work done. done() says when it is over, pcm() then holds the result.
  size_t step(size_t budget) {
    size_t spent = 0;
    // Streamed: the whole length in silence first (a piece at a time: it is megabytes).
    while (streamed_ && !done() && !silenceWritten() && spent < budget) {
      const size_t piece = std::min(want() - pcm_.size(), kMakingPiece * 8 * frameBytes_);
      pcm_.resize(pcm_.size() + piece, 0);
      spent += piece / frameBytes_ / kFilterShare + 1;
    }
    while (canStep() && spent < budget) {
      const std::span<const float> source = clip_->soFar();
      const size_t all = clip_->ready() ? source.size() + padding_ : source.size();
      if (put_ < all) {
        // The samples, every one finite within -1..1, then the silence after them.
        const size_t end = std::min(all, put_ + kMakingPiece * inChannels_);
        piece_.assign(end - put_, 0.0f);
        for (size_t i = put_; i < std::min(end, source.size()); ++i)
          piece_[i - put_] = std::isfinite(source[i]) ? std::clamp(source[i], -1.0f, 1.0f) : 0.0f;
        failed_ = SDL_AudioStreamPut(stream_, piece_.data(), int(piece_.size() * sizeof(float))) != 0;
        spent += (end - put_) / inChannels_;
        put_ = end;
        if (!failed_ && clip_->ready() && put_ == all) {
          failed_ = SDL_AudioStreamFlush(stream_) != 0;
          flushed_ = true;
        }
      }
      // Out again as far as it comes, up to the clip's own length.
      for (;;) {
        const size_t have = std::min(size_t(std::max(SDL_AudioStreamAvailable(stream_), 0)), want() - got_);
        const size_t take = std::min(have, kMakingPiece * frameBytes_);
        if (take == 0 || failed_) break;
        if (pcm_.size() < got_ + take) pcm_.resize(got_ + take);
        if (SDL_AudioStreamGet(stream_, pcm_.data() + got_, int(take)) != int(take)) failed_ = true;
        got_ += take;
        spent += take / frameBytes_ / kPassShare + 1;
      }
      if (flushed_ && !failed_) {
        // All there is: whole frames only, and never none.
        got_ = got_ / frameBytes_ * frameBytes_;
        if (!streamed_) pcm_.resize(got_);
        failed_ = got_ == 0;
        whole_ = true;
      }
    }
    if (failed_ && !reported_) {
      reported_ = true;
      std::fprintf(stderr, "knockabout: cannot convert %s for the device: %s\n", clip_->name.c_str(), SDL_GetError());
    }
    return spent;
  }
  bool done() const { return failed_ || whole_; }
  bool failed() const { return failed_; }
  const ClipRef& clip() const { return clip_; }
  /// Streamed: the buffer of the whole length, silence first, and how much of it is the clip's.
  bool streamed() const { return streamed_; }
  bool silenceWritten() const { return pcm_.size() == want(); }
  Uint8* buffer() { return pcm_.data(); }
  size_t bytes() const { return pcm_.size(); }
  double secondsConverted(int frequency) const { return double(got_ / frameBytes_) / frequency; }
  std::vector<Uint8> takePcm() { return std::move(pcm_); }

 private:
  size_t want() const { return frames_ * frameBytes_; }

  ClipRef clip_;
  size_t frameBytes_, inChannels_ = 1, frames_ = 0, padding_ = 0, put_ = 0, got_ = 0;
  SDL_AudioStream* stream_ = nullptr;
  std::vector<float> piece_;
  std::vector<Uint8> pcm_;  // streamed: as long as the whole clip once its silence is written
  bool streamed_, flushed_ = false, failed_ = false, whole_ = false, reported_ = false;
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
      // Not made yet: an effect is dropped rather than played late; music starts once made (where
      // clips are made between frames, music made in order of time once its beginning is).
      const bool wait = loop || (kMakeBetweenFrames && clip->madeInOrder);
      ask(clip, /*now=*/wait);
      if (!wait) return 0;
      pending_.push_back({clip, loop, volume, pan, ++lastVoice_});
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
      start(p.clip, p.loop, p.volume, p.pan, p.voice);
    }
  }

  void stop(int voice, double fade) override {
    for (const Pending& p : pending_)
      if (p.voice == voice) giveWay(p.clip);
    std::erase_if(pending_, [&](const Pending& p) { return p.voice == voice; });
    const int ch = channelOf(voice);
    if (ch < 0) return;
    const Mix_Chunk* playing = gMix->Mix_GetChunk(ch);
    for (const Clip& c : clips_)
      if (c.chunk == playing) giveWay(c.source.lock());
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
    bool loop;
    float volume, pan;
    int voice;
  };

  /// A clip that can start at once: made, and in the browser converted for the device too (music
  /// that is made in order of time, far enough ahead of where it plays).
  bool playable(const ClipRef& clip) const {
    if (!kMakeBetweenFrames) return clip->ready();
    for (const Clip& c : clips_)
      if (c.key == clip.get() && c.source.lock() == clip) return true;
    return false;
  }

  Conversion* conversionOf(const ClipRef& clip) {
    for (const std::unique_ptr<Conversion>& c : conversions_)
      if (c->clip() == clip) return c.get();
    return nullptr;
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
    // Another put first loses nothing: each clip keeps its making and its conversion so far.
    if (now)
      toMake_.push_front(clip);
    else
      toMake_.push_back(clip);
  }

  /// A clip not wanted now any more, not yet whole (the menu's music as a match starts), gives way
  /// to those asked for after it; what it has made so far is kept.
  void giveWay(const ClipRef& clip) {
    if (!kMakeBetweenFrames || !clip) return;
    const auto queued = std::find(toMake_.begin(), toMake_.end(), clip);
    if (queued == toMake_.end()) return;
    toMake_.erase(queued);
    toMake_.push_back(clip);
  }

  /// A fixed amount of the clips' making and conversion, in the order they are wanted. Music that
  /// is to play now is converted as it is made (streamed), and starts once kStreamLead of it is
  /// ready; the rest follows ahead of it, as it is still first.
  void makeBetweenFrames() {
    size_t done = 0;
    for (size_t i = 0; i < toMake_.size();) {
      const ClipRef clip = toMake_[i];
      Conversion* conversion = conversionOf(clip);
      if (!conversion && playable(clip)) {
        toMake_.erase(toMake_.begin() + std::ptrdiff_t(i));
        continue;
      }
      bool now = std::any_of(pending_.begin(), pending_.end(), [&](const Pending& p) { return p.clip == clip; });
      if (const double lead = conversion ? streamLead(*conversion) : -1; lead >= kStreamAhead) {
        ++i;  // far enough ahead of where it plays: the next one's turn
        continue;
      } else if (lead >= 0 && lead < kStreamLead) {
        now = true;  // playing, and soon where it plays
      }
      if (done >= (now ? kMakingBetweenFrames : std::min(makingAhead_, kMakingBetweenFrames))) break;
      const size_t left = kMakingBetweenFrames - done;
      const size_t share = now ? left : std::min(left, makingAhead_ - std::min(makingAhead_, done));
      if (!conversion && (clip->ready() || now)) {
        conversions_.push_back(std::make_unique<Conversion>(clip, frequency_, format_, channels_, !clip->ready()));
        conversion = conversions_.back().get();
      }
      if (conversion && conversion->canStep())
        done += std::max<size_t>(conversion->step(share), 1);
      else if (!clip->ready())
        done += std::max<size_t>(clip->makeSome(share), 1);
      if (!conversion) continue;
      if (conversion->streamed() && conversion->silenceWritten() && !conversion->failed() && !chunkKept(clip) &&
          (conversion->done() || conversion->secondsConverted(frequency_) >= kStreamLead))
        keep(clip, {}, conversion->buffer(), conversion->bytes());
      if (!conversion->done()) continue;
      if (Clip* streamed = conversion->streamed() ? keptOf(clip) : nullptr)
        streamed->pcm = conversion->takePcm();  // the bytes its chunk plays, whatever became of the rest
      else if (!conversion->failed())
        keep(clip, conversion->takePcm());
      // A song's own samples are read no more once converted: the page's memory is better spent.
      if (clip->madeInOrder) clip->letGo();
      std::erase_if(conversions_, [&](const std::unique_ptr<Conversion>& c) { return c.get() == conversion; });
      toMake_.erase(toMake_.begin() + std::ptrdiff_t(i));  // a clip that cannot be converted is not tried again
    }
  }

  /// How many seconds of a streamed clip that is playing are ready past where it plays; -1 for one
  /// that nothing plays.
  double streamLead(const Conversion& conversion) {
    const Clip* kept = conversion.streamed() ? keptOf(conversion.clip()) : nullptr;
    if (!kept || !chunkInUse(kept->chunk)) return -1;
    const double played = double(mixed_.load(std::memory_order_relaxed) - kept->startedAt) / frequency_;
    return std::max(0.0, conversion.secondsConverted(frequency_) - played);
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
    if (Clip* kept = keptOf(clip)) kept->startedAt = mixed_.load(std::memory_order_relaxed);
#ifdef __EMSCRIPTEN__
    // The page keeps when each clip began to sound (Module.soundsStarted): its check times the
    // music's start.
    EM_ASM(
        {
          (Module.soundsStarted = Module.soundsStarted || []).push([ UTF8ToString($0), performance.now() ]);
        },
        clip->name.c_str());
#endif
    if (AudioListener* l = listener()) l->started(voice, clip, loop, volume, pan);
    return voice;
  }

  struct Clip {
    std::weak_ptr<const SoundClip> source;
    const SoundClip* key = nullptr;
    std::vector<Uint8> pcm;  // the chunk points into this
    Mix_Chunk* chunk = nullptr;
    uint64_t startedAt = 0;  // the device frames mixed when it last began to play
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

  Clip* keptOf(const ClipRef& clip) {
    for (Clip& c : clips_)
      if (c.key == clip.get() && c.source.lock() == clip) return &c;
    return nullptr;
  }
  Mix_Chunk* chunkKept(const ClipRef& clip) {
    Clip* c = keptOf(clip);
    return c ? c->chunk : nullptr;
  }

  Mix_Chunk* chunkFor(const ClipRef& clip) {
    if (Mix_Chunk* kept = chunkKept(clip)) return kept;
    // Let go of conversions whose clips are gone (their address may even be reused now).
    std::erase_if(clips_, [&](Clip& c) {
      if (!c.source.expired() || chunkInUse(c.chunk)) return false;
      gMix->Mix_FreeChunk(c.chunk);
      return true;
    });

    Conversion conversion(clip, frequency_, format_, channels_, /*streamed=*/false);
    while (!conversion.done()) conversion.step(size_t(-1));
    return conversion.failed() ? nullptr : keep(clip, conversion.takePcm());
  }

  /// The clip's converted samples as a chunk SDL_mixer plays, kept for as long as the clip lives.
  Mix_Chunk* keep(const ClipRef& clip, std::vector<Uint8> pcm) {
    Uint8* bytes = pcm.data();
    const size_t size = pcm.size();
    return keep(clip, std::move(pcm), bytes, size);
  }
  /// The same, where the chunk plays `size` bytes at `bytes`: those of `pcm` (which a vector keeps
  /// where they are as it moves), or, streamed, a conversion's until it is done.
  Mix_Chunk* keep(const ClipRef& clip, std::vector<Uint8> pcm, Uint8* bytes, size_t size) {
    Clip c;
    c.source = clip;
    c.key = clip.get();
    c.pcm = std::move(pcm);
    c.chunk = gMix->Mix_QuickLoad_RAW(bytes, Uint32(size));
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
    me.mixed_.fetch_add(uint64_t(bytes) / channels / (SDL_AUDIO_BITSIZE(me.format_) / 8), std::memory_order_relaxed);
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
  std::atomic<uint64_t> mixed_{0};  // device frames mixed so far: where a streamed clip plays
  std::vector<Clip> clips_;         // a handful of clips; a scan is cheaper than hashing
  std::vector<Pending> pending_;
  ClipMaker maker_;
  std::deque<ClipRef> toMake_;                            // between frames: the clips wanted, in order
  std::vector<std::unique_ptr<Conversion>> conversions_;  // between frames: those under way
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
