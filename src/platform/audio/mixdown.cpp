#include "platform/audio/mixdown.h"

#include <algorithm>
#include <cmath>

namespace ka {
namespace {

constexpr double kPi = 3.14159265358979323846;
/// Input samples on each side of an output sample that the interpolation looks at (when not
/// decimating); 16 keeps what it adds far below what the clips themselves hold.
constexpr int kHalfTaps = 16;
/// The sub-sample positions the kernel is kept for; an output's position is rounded to one.
constexpr int kPhases = 1024;
constexpr int64_t kBlock = 4096;

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
// No threads in the browser: the mixing happens as it is reported (and no page asks for it).
constexpr bool kThreads = false;
#else
constexpr bool kThreads = true;
#endif

double sinc(double x) { return x == 0 ? 1.0 : std::sin(kPi * x) / (kPi * x); }

double blackman(double w) {
  if (std::fabs(w) >= 1) return 0;
  return 0.42 + 0.5 * std::cos(kPi * w) + 0.08 * std::cos(2 * kPi * w);
}

/// The windowed-sinc kernel at every phase, each normalised to a gain of 1 at 0 Hz. `cutoff` is
/// a share of the input's Nyquist frequency; `half` taps on each side.
std::vector<float> kernel(double cutoff, int half) {
  std::vector<float> table(size_t(kPhases + 1) * size_t(2 * half));
  for (int ph = 0; ph <= kPhases; ++ph) {
    const double frac = double(ph) / kPhases;
    float* taps = &table[size_t(ph) * size_t(2 * half)];
    double sum = 0;
    for (int k = 0; k < 2 * half; ++k) {
      const double x = k - half + 1 - frac;  // from the output's position to input sample k
      const double v = cutoff * sinc(cutoff * x) * blackman(x / half);
      taps[k] = float(v);
      sum += v;
    }
    for (int k = 0; k < 2 * half; ++k) taps[k] = float(taps[k] / sum);
  }
  return table;
}

/// SDL_mixer's volume steps: 0 to 128.
float deviceGain(float volume) {
  if (!std::isfinite(volume)) return 0;
  return float(std::lround(std::clamp(volume, 0.0f, 1.0f) * 128)) / 128.0f;
}

int64_t sampleAt(double seconds) { return seconds > 0 ? int64_t(std::llround(seconds * kMixdownRate)) : 0; }

}  // namespace

namespace {

/// One channel of `in` (every `stride`-th sample from `offset`) from `rate` to the file's.
std::vector<float> resampleChannel(const std::vector<float>& in, size_t stride, size_t offset, int rate) {
  const size_t frames = in.size() / stride;
  if (rate == kMixdownRate) {
    std::vector<float> out(frames);
    for (size_t i = 0; i < frames; ++i) out[i] = in[i * stride + offset];
    return out;
  }
  // Input samples per output sample; below the input's own Nyquist frequency when going down,
  // a little under it going up, so nothing folds back.
  const double step = double(rate) / kMixdownRate;
  const double cutoff = 0.97 * std::min(1.0, 1.0 / step);
  const int half = int(std::ceil(kHalfTaps / std::min(1.0, 1.0 / step)));
  const std::vector<float> table = kernel(cutoff, half);
  std::vector<float> out(size_t(std::llround(double(frames) / step)));
  const int64_t last = int64_t(frames) - 1;
  for (size_t i = 0; i < out.size(); ++i) {
    const double p = double(i) * step;
    const int64_t n0 = int64_t(std::floor(p));
    const float* taps = &table[size_t(std::lround((p - double(n0)) * kPhases)) * size_t(2 * half)];
    double acc = 0;
    const int64_t first = n0 - half + 1;
    for (int k = std::max<int64_t>(0, -first); k < 2 * half && first + k <= last; ++k)
      acc += double(taps[k]) * in[size_t(first + k) * stride + offset];
    out[i] = float(acc);
  }
  return out;
}

/// A few milliseconds: the shortest fade of a stop, and how long a volume change takes.
constexpr int64_t kRampSamples = kMixdownRate / 200;

}  // namespace

std::vector<std::vector<float>> Mixdown::resampledChannels(const SoundClip& clip) {
  const std::vector<float>& in = clip.made();
  const size_t stride = clip.channels > 1 ? 2 : 1;
  if (clip.sampleRate <= 0 || in.size() < stride) return {};
  std::vector<std::vector<float>> out;
  for (size_t c = 0; c < stride; ++c) out.push_back(resampleChannel(in, stride, c, clip.sampleRate));
  return out;
}

std::vector<float> Mixdown::resampled(const SoundClip& clip) {
  std::vector<std::vector<float>> channels = resampledChannels(clip);
  if (channels.empty()) return {};
  std::vector<float> out = std::move(channels[0]);
  if (channels.size() > 1)
    for (size_t i = 0; i < out.size(); ++i) out[i] = 0.5f * (out[i] + channels[1][i]);
  return out;
}

void Mixdown::Voice::moveTo(float to, int64_t samples) {
  target = to;
  step = samples > 0 ? std::fabs(to - gain) / float(samples) : std::fabs(to - gain);
}

std::unique_ptr<Mixdown> Mixdown::open(const std::string& path, std::string* error) {
  std::unique_ptr<Mixdown> m(new Mixdown());
  if (!m->file_.open(path, kMixdownRate, 2, error)) return nullptr;
  if (kThreads) m->thread_ = std::thread([p = m.get()] { p->run(); });
  return m;
}

Mixdown::~Mixdown() {
  if (kThreads && !thread_.joinable()) return;  // the file never opened
  finish(0, nullptr);
  if (thread_.joinable()) thread_.join();
}

void Mixdown::post(Event e) {
  {
    std::lock_guard lock(mutex_);
    if (finished_) return;
    if (e.kind == Event::Finish) finished_ = true;
    if (kThreads) queue_.push_back(std::move(e));
  }
  if (kThreads)
    wake_.notify_one();
  else if (handle(e))
    done_ = true;
}

void Mixdown::start(double at, int voice, const ClipRef& clip, bool loop, float volume, float pan) {
  if (clip) post({Event::Start, sampleAt(at), voice, clip, loop, volume, pan});
}
void Mixdown::setVolume(double at, int voice, float volume) {
  post({Event::Volume, sampleAt(at), voice, {}, false, volume});
}
void Mixdown::stop(double at, int voice, double fade) {
  post({Event::Stop, sampleAt(at), voice, {}, false, 0, 0, fade});
}
void Mixdown::advance(double at) { post({Event::Advance, sampleAt(at), 0, {}, false, 0}); }

bool Mixdown::finish(double at, std::string* error) {
  post({Event::Finish, sampleAt(at), 0, {}, false, 0});
  std::unique_lock lock(mutex_);
  drained_.wait(lock, [&] { return done_; });
  if (!error_.empty() && error) *error = error_;
  return error_.empty();
}

void Mixdown::run() {
  for (;;) {
    Event e;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return !queue_.empty(); });
      e = std::move(queue_.front());
      queue_.pop_front();
    }
    if (!handle(e)) continue;
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    drained_.notify_all();
    return;
  }
}

bool Mixdown::handle(const Event& e) {
  apply(e);
  if (e.kind != Event::Finish) return false;
  flush();
  std::string error;
  file_.close(&error);
  voices_.clear();
  clips_.clear();
  std::lock_guard lock(mutex_);
  error_ = error;
  return true;
}

void Mixdown::apply(const Event& e) {
  mixTo(e.sample);
  switch (e.kind) {
    case Event::Start: {
      const auto& s = samplesOf(e.clip);
      const float gain = deviceGain(e.volume);
      if (s.empty() || s[0].empty()) break;
      // A loop may be started anywhere in its round (a murmur, a beat): it fades in, as the
      // device fades it in, rather than starting on a step.
      Voice v{&s, std::max(e.sample, written_), e.loop, panGains(e.pan), e.loop ? 0.0f : gain, gain, 0};
      if (e.loop) v.moveTo(gain, 2 * kRampSamples);
      voices_[e.voice] = v;
      break;
    }
    case Event::Volume:
      if (auto it = voices_.find(e.voice); it != voices_.end() && !it->second.ending)
        it->second.moveTo(deviceGain(e.volume), kRampSamples);
      break;
    case Event::Stop:
      if (auto it = voices_.find(e.voice); it != voices_.end()) {
        it->second.ending = true;
        it->second.moveTo(0, std::max(kRampSamples, int64_t(std::llround(std::max(0.0, e.fade) * kMixdownRate))));
      }
      break;
    case Event::Advance:
    case Event::Finish: break;
  }
}

const std::vector<std::vector<float>>& Mixdown::samplesOf(const ClipRef& clip) {
  auto it = clips_.find(clip.get());
  // The clip is held here, so its address cannot be taken by another while it is listed.
  if (it == clips_.end()) it = clips_.emplace(clip.get(), std::make_pair(clip, resampledChannels(*clip))).first;
  return it->second.second;
}

void Mixdown::mixTo(int64_t sample) {
  std::vector<float> mix;
  while (written_ < sample) {
    const int64_t n = std::min(kBlock, sample - written_);
    mix.assign(size_t(n) * 2, 0.0f);
    for (auto it = voices_.begin(); it != voices_.end();) {
      Voice& v = it->second;
      const std::vector<float>& left = (*v.channels)[0];
      const std::vector<float>& right = v.channels->size() > 1 ? (*v.channels)[1] : left;
      const int64_t len = int64_t(left.size());
      bool ended = false;
      for (int64_t i = std::max<int64_t>(0, v.start - written_); i < n; ++i) {
        const int64_t k = written_ + i - v.start;
        if (!v.loop && k >= len) {
          ended = true;
          break;
        }
        if (v.gain != v.target)
          v.gain = v.gain < v.target ? std::min(v.target, v.gain + v.step) : std::max(v.target, v.gain - v.step);
        if (v.ending && v.gain <= 0) {
          ended = true;
          break;
        }
        const size_t at = size_t(v.loop ? k % len : k);
        mix[size_t(2 * i)] += v.gain * v.pan.left * left[at];
        mix[size_t(2 * i + 1)] += v.gain * v.pan.right * right[at];
      }
      ended = ended || (!v.loop && written_ + n - v.start >= len);
      it = ended ? voices_.erase(it) : std::next(it);
    }
    write(mix, size_t(n));
    written_ += n;
  }
}

void Mixdown::write(std::vector<float>& mix, size_t frames) {
  limiter_.process(mix.data(), frames);
  const size_t skip = std::min(lead_, frames);
  lead_ -= skip;
  block_.resize((frames - skip) * 2);
  for (size_t i = 0; i < block_.size(); ++i)
    block_[i] = int16_t(std::lround(std::clamp(mix[skip * 2 + i], -1.0f, 1.0f) * 32767.0f));
  if (!block_.empty()) file_.write(block_);
}

void Mixdown::flush() {
  // The frames held back are the last of the run: pushed out by silence (what of the limiter's
  // first silence is still in it is skipped as before).
  std::vector<float> silence(limiter_.delay() * 2, 0.0f);
  write(silence, limiter_.delay());
}

}  // namespace ka
