#include "platform/ui/ui_rect.h"

#include <algorithm>

namespace ka {

float UiRect::scaleFor(int w, int h) {
  // An upright screen is the reference screen turned: 720 wide and 1280 high, so a phone held
  // upright draws the interface as large as held sideways, not shrunk to fit its width.
  if (h > w) return std::min(w / kReferenceHeight, h / kReferenceWidth);
  return std::min(w / kReferenceWidth, h / kReferenceHeight);
}

Rect UiRect::layoutIn(Rect parent, float s) const {
  const Vec3 lp = transform().localPosition();
  const Vec3 sc = transform().localScale();
  const float ax0 = parent.x + anchorMin_.x * parent.w, ax1 = parent.x + anchorMax_.x * parent.w;
  const float bottom = parent.y + (1 - anchorMin_.y) * parent.h, top = parent.y + (1 - anchorMax_.y) * parent.h;
  float w = (ax1 - ax0) + size_.x * s;
  float h = (bottom - top) + size_.y * s;
  const float px = ax0 + (ax1 - ax0) * pivot_.x + lp.x * s;
  const float py = bottom - (bottom - top) * pivot_.y - lp.y * s;
  w *= sc.x;
  h *= sc.y;
  Rect r{px - pivot_.x * w, py - (1 - pivot_.y) * h, w, h};
  if (r.w < 0) {
    r.x += r.w;
    r.w = -r.w;
  }
  if (r.h < 0) {
    r.y += r.h;
    r.h = -r.h;
  }
  return r;
}

float UiRect::childScale(float s) const {
  // A uniformly scaled element scales what it holds with it (a card that comes in smaller).
  const Vec3 sc = transform().localScale();
  return sc.x == sc.y && sc.x > 0 ? s * sc.x : s;
}

Rect UiRect::screenRect(int w, int h) const { return placed(w, h, nullptr); }

Rect UiRect::placed(int w, int h, float* inner) const {
  float s = scaleFor(w, h);
  Rect parent{0, 0, float(w), float(h)};
  if (GameObject* p = gameObject().parent())
    if (const UiRect* pr = p->getInParents<UiRect>()) parent = pr->placed(w, h, &s);
  if (inner) *inner = childScale(s);
  return layoutIn(parent, s);
}

}  // namespace ka
