#include "platform/engine/replay.h"

#include <unordered_set>

#include "platform/engine/camera.h"
#include "platform/engine/world.h"

namespace ka {

void DrawnFrames::capture(const World& world) {
  DrawnFrame f;
  f.realTime = world.clock().realTime();
  f.gameTime = world.clock().time();
  f.view = world.currentView();
  if (const Camera* cam = world.mainCamera()) f.background = cam->background();
  const auto& drawn = world.drawnInOrder();
  // Kept every frame of a match: the pieces, and the room of their particles, are those of the
  // oldest frame, let go last time.
  f.pieces.swap(spare_);
  f.pieces.reserve(drawn.size());
  size_t kept = 0;
  for (const Drawable* d : drawn) {
    if (kept == f.pieces.size()) f.pieces.emplace_back();
    DrawnPiece& piece = f.pieces[kept];
    piece.pose = {};
    piece.tint = {};
    if (d->keep(piece)) ++kept;
  }
  f.pieces.resize(kept);
  frames_.push_back(std::move(f));
  while (!frames_.empty() && frames_.back().realTime - frames_.front().realTime > seconds_) {
    spare_ = std::move(frames_.front().pieces);
    frames_.pop_front();
  }
}

size_t DrawnFrames::bytes() const {
  size_t total = sizeof(*this) + spare_.capacity() * sizeof(DrawnPiece);
  for (const DrawnPiece& p : spare_) total += p.dots.capacity() * sizeof(DrawnPiece::Dot);
  std::unordered_set<const void*> looks;
  for (const DrawnFrame& f : frames_) {
    total += sizeof(DrawnFrame) + f.pieces.capacity() * sizeof(DrawnPiece);
    for (const DrawnPiece& p : f.pieces) {
      total += p.dots.capacity() * sizeof(DrawnPiece::Dot);
      // Each look once, however many frames hold it (live shapes share theirs: an upper bound).
      if (p.parts && looks.insert(p.parts.get()).second)
        for (const ShapePart& part : *p.parts) total += sizeof(ShapePart) + part.points.capacity() * sizeof(Vec2);
    }
  }
  return total;
}

void drawFrame(Painter& painter, const DrawnFrame& frame, int width, int height) {
  View view = frame.view;
  view.width = width;
  view.height = height;
  painter.clear(frame.background);
  for (const DrawnPiece& p : frame.pieces) drawPiece(painter, view, p);
}

}  // namespace ka
