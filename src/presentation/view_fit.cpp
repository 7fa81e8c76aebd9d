#include "presentation/view_fit.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/camera.h"
#include "platform/engine/shape.h"
#include "platform/engine/world.h"

namespace ka {

float ViewFit::shaped(float ortho, float aspect) {
  // A wide screen shows what a 16:9 one shows across, so the fighters keep their size; never so
  // low that a hop leaves the top.
  if (aspect <= kReferenceAspect) return ortho;
  return std::max(ortho * kReferenceAspect / aspect, std::min(ortho, kLowestHalfHeight));
}

float ViewFit::across(float aspect, float cameraX, float left, float right) {
  const float halfWidth = std::max(cameraX - (left - kRoom), (right + kRoom) - cameraX);
  return halfWidth / aspect;
}

void ViewFit::drawnParts(const GameObject& part, std::vector<const Drawable*>& out) {
  const GameObject* root = &part;
  while (root->parent()) root = root->parent();
  auto visit = [&](const GameObject& o, auto& self) -> void {
    if (const Drawable* d = o.get<Drawable>(); d && o.live()) out.push_back(d);
    for (const GameObject* c : o.children()) self(*c, self);
  };
  visit(*root, visit);
}

void ViewFit::shake(float strength) {
  shakeStart_ = clock().realTime();
  shakeStrength_ = std::clamp(strength, 0.0f, 1.0f);
}

Vec2 ViewFit::shakeOffset(double now) const {
  const double t = now - shakeStart_;
  if (shakeStart_ < 0 || t >= kShakeSeconds) return {};
  // A few quick swings dying away; fixed frequencies, so the jolt draws no random numbers.
  const float fade = float(1 - t / kShakeSeconds);
  const float a = kShakeUnits * shakeStrength_ * fade * fade;
  return {a * float(std::sin(t * 97.0)), a * 0.6f * float(std::cos(t * 131.0))};
}

void ViewFit::onFrame() {
  Camera* cam = gameObject().get<Camera>();
  if (!cam) return;
  const World& e = engine();
  const float aspect = float(e.screenWidth()) / float(e.screenHeight());
  const GameObject* red = bodies_.in(e, Side::Red);
  const GameObject* blue = bodies_.in(e, Side::Blue);
  if (partsFound_.renew(e)) {
    parts_.clear();
    if (red && blue) {
      drawnParts(*red, parts_);
      drawnParts(*blue, parts_);
    }
  }
  float need = 0;
  if (red && blue) {
    float left = std::numeric_limits<float>::max(), right = std::numeric_limits<float>::lowest();
    float top = std::numeric_limits<float>::lowest();
    for (const Drawable* d : parts_)
      if (const auto b = d->bounds()) {
        left = std::min(left, b->x);
        right = std::max(right, b->x + b->w);
        top = std::max(top, b->y + b->h);
      }
    // Across, and up: a fighter knocked or hopping high stays whole in the picture too.
    if (left <= right)
      need = std::max(across(aspect, transform().position().x, left, right), top + kRoom - transform().position().y);
  }
  // Out at once when a fighter would leave the picture; back in gently, so the view does not pump.
  const float dt = float(clock().realDeltaTime());
  across_ = need >= across_ ? need : std::max(need, across_ - kNarrowSpeed * dt);
  // However narrow the screen, both fighters and their reach fit across it.
  cam->setDrawnHalfHeight(std::max(shaped(cam->orthographicSize(), aspect), across_));
  cam->setDrawnOffset(shakeOffset(clock().realTime()));
}

}  // namespace ka
