#pragma once
// Particle effects: a small emitter of shapes that plays when created.

#include <vector>

#include "platform/engine/shape.h"

namespace ka {

struct ParticleDef {
  int count = 16;                          ///< particles emitted at once when the effect starts
  float lifetime = 0.6f;                   ///< seconds of game time each particle lives
  float speedMin = 2, speedMax = 6;        ///< world units per second
  float spreadDegrees = 360;               ///< around `direction`
  float direction = 90;                    ///< degrees
  float sizeStart = 0.5f, sizeEnd = 0.1f;  ///< radius in world units
  Vec2 gravity{0, -5};
  Color colorStart{1, 1, 0.6f, 1};
  Color colorEnd{1, 0.3f, 0.1f, 0};
  /// When set, each particle takes one of these in turn, multiplied by the colour above.
  std::vector<Color> colors;
  /// Air resistance: each second the speed loses this share of itself (0 for none).
  float drag = 0;
  /// Flakes are small spinning paper squares that turn over as they fall.
  enum class Look { Disc, Star, Flake } look = Look::Disc;
  uint32_t seed = 1;  ///< its own generator, so an effect never disturbs the game's
};

class ParticleEffect : public Drawable {
 public:
  explicit ParticleEffect(ParticleDef def = {}) : def_(def) {}
  /// Starts (again) from the object's current position.
  void play();
  void stop() { particles_.clear(); }
  bool isPlaying() const { return !particles_.empty(); }
  /// Moves the particles on by dt seconds of game time.
  void advance(float dt);

  void draw(Painter& p, const View& view) const override;
  std::optional<Rect> bounds() const override;
  bool keep(DrawnPiece& out) const override;

 protected:
  void onAttach() override { play(); }

 private:
  struct Particle {
    Vec2 pos, vel;
    float age = 0;
    size_t color = 0;
    float spin = 0;  ///< degrees a second
  };
  ParticleDef def_;
  std::vector<Particle> particles_;
  uint32_t rng_ = 0;
};

}  // namespace ka
