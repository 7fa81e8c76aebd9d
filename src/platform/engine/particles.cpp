#include "platform/engine/particles.h"

#include <algorithm>
#include <cmath>

namespace ka {

namespace {
// A tiny generator of the effect's own, so effects never draw from the game's random sequence.
float next01(uint32_t& s) {
  s ^= s << 13;
  s ^= s >> 17;
  s ^= s << 5;
  return (s & 0xffffff) / float(0xffffff);
}

Color mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

void ParticleEffect::play() {
  rng_ = def_.seed ? def_.seed : 1;
  particles_.clear();
  const Vec2 origin = transform().position();
  for (int i = 0; i < def_.count; ++i) {
    const float angle = def_.direction + (next01(rng_) - 0.5f) * def_.spreadDegrees;
    const float speed = def_.speedMin + (def_.speedMax - def_.speedMin) * next01(rng_);
    const float spin = def_.look == ParticleDef::Look::Flake ? 180 + 360 * next01(rng_) : 0;
    particles_.push_back({origin, rotate({speed, 0}, angle), 0, size_t(i), i % 2 ? spin : -spin});
  }
}

void ParticleEffect::advance(float dt) {
  if (dt <= 0) return;
  for (Particle& p : particles_) {
    p.vel += def_.gravity * dt;
    if (def_.drag > 0) p.vel = p.vel * std::max(0.0f, 1 - def_.drag * dt);
    p.pos += p.vel * dt;
    p.age += dt;
  }
  particles_.erase(
      std::remove_if(particles_.begin(), particles_.end(), [&](const Particle& p) { return p.age >= def_.lifetime; }),
      particles_.end());
}

void ParticleEffect::draw(Painter& painter, const View& view) const {
  DrawnPiece piece;
  keep(piece);
  drawPiece(painter, view, piece);
}

bool ParticleEffect::keep(DrawnPiece& out) const {
  out.parts.reset();
  out.dots.clear();
  out.dots.reserve(particles_.size());
  for (const Particle& p : particles_) {
    const float t = def_.lifetime > 0 ? std::clamp(p.age / def_.lifetime, 0.0f, 1.0f) : 1.0f;
    const float r = def_.sizeStart + (def_.sizeEnd - def_.sizeStart) * t;
    Color c = mix(def_.colorStart, def_.colorEnd, t) * tint();
    if (!def_.colors.empty()) c = c * def_.colors[p.color % def_.colors.size()];
    DrawnPiece::Dot d{p.pos, r, c, DrawnPiece::Dot::Disc, 0, 1};
    if (def_.look == ParticleDef::Look::Flake) {
      // Turning over: the square's height follows the cosine of its turn.
      d.look = DrawnPiece::Dot::Flake;
      d.turn = p.age * p.spin;
      d.flip = std::max(0.15f, std::abs(std::cos(d.turn * 2 * kDegToRad)));
    } else if (def_.look == ParticleDef::Look::Star) {
      d.look = DrawnPiece::Dot::Star;
      d.turn = p.age * 240;
    }
    out.dots.push_back(d);
  }
  return true;
}

std::optional<Rect> ParticleEffect::bounds() const {
  if (particles_.empty()) return std::nullopt;
  float x0 = particles_[0].pos.x, x1 = x0, y0 = particles_[0].pos.y, y1 = y0;
  for (const Particle& p : particles_) {
    x0 = std::min(x0, p.pos.x);
    x1 = std::max(x1, p.pos.x);
    y0 = std::min(y0, p.pos.y);
    y1 = std::max(y1, p.pos.y);
  }
  const float pad = std::max(def_.sizeStart, def_.sizeEnd);
  return Rect{x0 - pad, y0 - pad, x1 - x0 + 2 * pad, y1 - y0 + 2 * pad};
}

}  // namespace ka
