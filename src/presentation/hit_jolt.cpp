#include "presentation/hit_jolt.h"

#include <algorithm>

#include "core/comfort.h"
#include "core/fighter_tags.h"
#include "platform/engine/anim.h"
#include "platform/engine/shape.h"
#include "platform/engine/world.h"
#include "platform/ui/ui.h"
#include "presentation/instant_replay.h"
#include "presentation/view_fit.h"

namespace ka {

namespace {

/// The fighter's head nearest to `at`, or none.
GameObject* nearestHead(World& e, Vec2 at) {
  GameObject* best = nullptr;
  float bestDistance = 0;
  for (const Side side : {Side::Red, Side::Blue}) {
    GameObject* head = e.findWithTag(headTag(side));
    if (!head) continue;
    const Vec2 d = head->transform().position() - at;
    const float distance = d.x * d.x + d.y * d.y;
    if (!best || distance < bestDistance) best = head, bestDistance = distance;
  }
  return best;
}

}  // namespace

void HitJolt::onStart() {
  World& e = engine();
  e.clock().standFor(hitStopFrames(e.clock().realDeltaTime()));
  if (InstantReplay* replay = e.find<InstantReplay>()) replay->noteHit();
  // A player who asked for a calmer picture gets the burst alone.
  if (state::Comfort::reducedMotion) return;
  if (ViewFit* view = e.find<ViewFit>()) view->shake();
  GameObject* head = nearestHead(e, transform().position());
  if (!head) return;
  // The head squashes along the blow and flushes, then springs back: the one still under way from
  // an earlier hit gives way to this one.
  for (GameObject* c : head->children())
    if (c->name() == "head-squash") e.destroy(*c);
  head->transform().setLocalScale(Vec3{1, 1, 1});
  if (Shape* face = head->get<Shape>()) face->setTint(Color(1, 1, 1, 1));
  GameObject& squash = e.create("head-squash", head);
  squash.add<Animator>(
      [](Animator& a, float) {
        GameObject* target = a.gameObject().parent();
        const float k = std::max(0.0f, 1 - a.time() / kFlushSeconds);
        if (target) {
          // Eased: most of it at once, then back with a little overshoot.
          const float s = kSquash * k * k * (1 + 0.6f * (1 - k));
          target->transform().setLocalScale(Vec3{1 - s, 1 + s * 0.6f, 1});
          if (Shape* face = target->get<Shape>()) face->setTint(Color(1, 1 - 0.4f * k, 1 - 0.45f * k, 1));
        }
        if (k <= 0) a.engine().destroy(a.gameObject());
      },
      /*realTime=*/true);
}

void PopOnChange::onStart() {
  if (const Label* l = gameObject().get<Label>()) shown_ = l->text();
}

void PopOnChange::onFrame() {
  const Label* l = gameObject().get<Label>();
  if (!l) return;
  const double now = clock().realTime();
  if (l->text() != shown_) {
    shown_ = l->text();
    poppedAt_ = now;
  }
  const double t = poppedAt_ < 0 ? kSeconds : now - poppedAt_;
  // Up at once, back down with an ease: the eye catches the jump.
  const float k = t >= kSeconds ? 0 : float(1 - t / kSeconds);
  const float grow = 1 + kGrowth * k * k;
  transform().setLocalScale(Vec3{grow, grow, 1});
}

}  // namespace ka
