#include "platform/ui/label.h"

#include <algorithm>
#include <cmath>

namespace ka {

namespace {
/// Code points of a UTF-8 text.
size_t codePoints(std::string_view s) {
  size_t n = 0;
  for (unsigned char c : s) n += (c & 0xc0) != 0x80;
  return n;
}
/// The part of a line's height that its letters fill: a line leaves room above and below them.
constexpr float kInkShare = 0.8f;
/// A bold capital is at most about this wide, in line heights.
constexpr float kWideLetter = 0.64f;
}  // namespace

namespace {
float lineWidth(std::string_view line, float px, Painter* measure) {
  return measure ? measure->measureText(line, px).x : kWideLetter * px * float(codePoints(line));
}
/// The second of two lines stands this many line heights under the first.
constexpr float kLineStep = 1.1f;
}  // namespace

namespace {
/// Sets a painter to a label's face for as long as it measures or draws it.
class FaceFor {
 public:
  FaceFor(Painter* p, Face f) : p_(p) {
    if (p_) p_->setFace(f);
  }
  ~FaceFor() {
    if (p_) p_->setFace(Face::Text);
  }
  FaceFor(const FaceFor&) = delete;
  FaceFor& operator=(const FaceFor&) = delete;

 private:
  Painter* p_;
};
}  // namespace

Label::Lines Label::lines(float width, float px, Painter* measure) const {
  const std::string_view all = text_;
  if (!style_.wrap || width <= 0 || lineWidth(all, px, measure) <= width) return {{all, {}}, 1};
  // The break nearest the middle: after a slash, or in place of a space.
  size_t best = std::string::npos;
  for (size_t i = 1; i + 1 < text_.size(); ++i)
    if ((text_[i] == ' ' || text_[i] == '/') &&
        (best == std::string::npos ||
         std::abs(double(i) - double(text_.size()) / 2) < std::abs(double(best) - double(text_.size()) / 2)))
      best = i;
  if (best == std::string::npos) return {{all, {}}, 1};
  const bool slash = text_[best] == '/';
  return {{all.substr(0, slash ? best + 1 : best), all.substr(best + 1)}, 2};
}

Vec2 Label::extent(float px, float width, Painter* measure) const {
  const FaceFor face(measure, style_.face);
  float w = 0;
  const Lines ls = lines(width, px, measure);
  for (int i = 0; i < ls.count; ++i) w = std::max(w, lineWidth(ls.part[i], px, measure));
  return {w, px * (1 + kLineStep * float(ls.count - 1))};
}

float Label::pixelHeight(Rect r, float s, Painter* measure) const {
  const float px = style_.size * s;
  if (!style_.fit || text_.empty() || r.w <= 0) return px;
  const float w = extent(px, r.w, measure).x;
  return w > r.w ? px * r.w / w : px;
}

Rect Label::textRect(Rect r, float s, Painter* measure) const {
  const float px = pixelHeight(r, s, measure);
  const float halo = style_.outline.a > 0 && style_.outlineWidth > 0 ? std::max(1.0f, style_.outlineWidth * s) : 0;
  const Vec2 e = extent(px, r.w, measure);
  const float w = e.x + 2 * halo, h = e.y - (1 - kInkShare) * px + 2 * halo;
  float x = r.x + r.w / 2 - w / 2;
  if (style_.align == TextAlign::Left) x = r.x - halo;
  if (style_.align == TextAlign::Right) x = r.x + r.w + halo - w;
  return {x, r.y + r.h / 2 - h / 2, w, h};
}

void Label::draw(Painter& p, Rect r, float s, Color tint) const {
  if (text_.empty()) return;
  const float px = pixelHeight(r, s, &p);
  const FaceFor face(&p, style_.face);
  const Lines ls = lines(r.w, px, &p);
  Vec2 at{r.x + r.w / 2, r.y + r.h / 2 - kLineStep * px * float(ls.count - 1) / 2};
  if (style_.align == TextAlign::Left) at.x = r.x;
  if (style_.align == TextAlign::Right) at.x = r.x + r.w;
  const Color color = style_.color * tint;
  for (int i = 0; i < ls.count; ++i) {
    const std::string_view line = ls.part[i];
    if (style_.outline.a > 0 && style_.outlineWidth > 0) {
      const float o = std::max(1.0f, style_.outlineWidth * s);
      const Color halo = style_.outline * Color(1, 1, 1, color.a);
      static constexpr Vec2 dirs[] = {{1, 0},       {-1, 0},       {0, 1},        {0, -1},
                                      {0.7f, 0.7f}, {-0.7f, 0.7f}, {0.7f, -0.7f}, {-0.7f, -0.7f}};
      for (Vec2 d : dirs) p.text(line, at + d * o, px, halo, style_.align);
    }
    p.text(line, at, px, color, style_.align);
    at.y += kLineStep * px;
  }
}

}  // namespace ka
