#include "platform/audio/audio.h"

#include <algorithm>
#include <cmath>

namespace ka {

PanGains panGains(float pan) {
  if (!std::isfinite(pan)) return {};
  pan = std::clamp(pan, -1.0f, 1.0f);
  return {pan > 0 ? 1 - pan : 1.0f, pan < 0 ? 1 + pan : 1.0f};
}

namespace {

/// A recipe's samples as it promised them: its length, every sample finite and within -1..1 (a
/// last guard only: sounds are made to their level).
Making kept(Making recipe, size_t length) {
  std::vector<float> s = co_await std::move(recipe);
  s.resize(length, 0.0f);
  // What the recipe made is final but for this guard, which leaves a sound made to its level as
  // it is.
  co_yield Making::Shown{0, s.data(), s.size()};
  for (size_t at = 0; at < s.size(); at += kMakingPiece) {
    const size_t end = std::min(s.size(), at + kMakingPiece);
    for (size_t i = at; i < end; ++i) s[i] = std::isfinite(s[i]) ? std::clamp(s[i], -1.0f, 1.0f) : 0.0f;
    co_yield (end - at) / kPassShare;
  }
  co_return s;
}

}  // namespace

size_t SoundClip::makeSome(size_t budget) const {
  if (source) return source->makeSome(budget);
  if (!recipe) return 0;
  std::lock_guard lock(mutex_);
  if (ready_.load(std::memory_order_acquire)) return 0;
  try {
    if (!making_) making_ = std::make_unique<Making>(kept(recipe(), recipeFrames * size_t(channels > 1 ? 2 : 1)));
    const size_t spent = making_->run(budget);
    if (making_->done()) {
      made_ = making_->take();
      making_.reset();
      shown_ = {};
      ready_.store(true, std::memory_order_release);
    } else {
      shown_ = making_->shown();
    }
    return spent;
  } catch (...) {
    making_.reset();  // begun again at the next ask
    shown_ = {};
    throw;
  }
}

void SoundClip::letGo() const {
  if (source || !recipe) return;
  std::lock_guard lock(mutex_);
  if (!ready_.load(std::memory_order_acquire)) return;
  ready_.store(false, std::memory_order_release);
  std::vector<float>().swap(made_);
}

std::span<const float> SoundClip::soFar() const {
  if (source) return source->soFar();
  if (!recipe) return samples;
  if (ready()) return made_;
  return shown_;
}

const std::vector<float>& SoundClip::made() const {
  if (source) return source->made();
  if (!recipe) return samples;
  while (!ready()) makeSome(size_t(-1));
  return made_;
}

}  // namespace ka
