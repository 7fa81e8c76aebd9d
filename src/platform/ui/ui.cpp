#include "platform/ui/ui.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/engine/world.h"

namespace ka {

// ---- Layout ----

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

// ---- Graphics ----

void UiPanel::draw(Painter& p, Rect r, float s, Color tint) const {
  const float radius = std::min(style_.cornerRadius * s, std::min(r.w, r.h) / 2);
  if (style_.shadow.a > 0) {
    Rect sh = r;
    sh.x += style_.shadowOffset.x * s;
    sh.y -= style_.shadowOffset.y * s;
    paint::roundedRect(p, sh, radius, style_.shadow * Color(1, 1, 1, tint.a));
  }
  paint::roundedRectGradient(p, r, radius, style_.top * tint, style_.bottom * tint);
  if (style_.outlineWidth > 0 && style_.outline.a > 0)
    paint::roundedRectOutline(p, r, radius, style_.outlineWidth * s, style_.outline * Color(1, 1, 1, tint.a));
}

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

Color Button::stateTint() const {
  if (!interactable_) return {0.65f, 0.65f, 0.65f, 0.6f};
  if (holders_ > 0) return {0.8f, 0.8f, 0.8f, 1};
  return {};
}

void Button::onDetach() { holders_ = 0; }

const char* actionName(ControlAction a) {
  switch (a) {
    case ControlAction::Press: return "press";
    case ControlAction::Release: return "release";
    case ControlAction::Click: return "click";
  }
  return "?";
}

// ---- Routing ----

void UiSystem::pointerDown(int64_t pointer, Vec2 pixels) {
  queue_.push_back({Raw::PointerDown, pointer, pixels, {}, {}});
}
void UiSystem::pointerUp(int64_t pointer, Vec2 pixels) { queue_.push_back({Raw::PointerUp, pointer, pixels, {}, {}}); }
void UiSystem::pointerMove(int64_t pointer, Vec2 pixels) {
  queue_.push_back({Raw::PointerMove, pointer, pixels, {}, {}});
}
void UiSystem::wheel(float steps) { queue_.push_back({Raw::Wheel, 0, {0, steps}, {}, {}}); }
void UiSystem::keyDown(std::string_view key) { queue_.push_back({Raw::KeyDown, 0, {}, std::string(key), {}}); }
void UiSystem::keyUp(std::string_view key) { queue_.push_back({Raw::KeyUp, 0, {}, std::string(key), {}}); }
void UiSystem::queue(ControlEvent e) { queue_.push_back({Raw::Named, 0, {}, {}, std::move(e)}); }

void UiSystem::bindKey(std::string key, std::string control) {
  bindings_[std::move(key)].push_back(std::move(control));
}
void UiSystem::clearBindings() { bindings_.clear(); }

void UiSystem::emit(ControlAction a, const Button& b) {
  if (listener_) listener_({a, b.gameObject().name()});
}

bool UiSystem::press(Button& b) {
  if (!b.gameObject().live() || !b.interactable_) return false;
  ++b.holders_;
  emit(ControlAction::Press, b);
  // Copy: a callback may add callbacks or destroy the button.
  const auto calls = b.press_;
  for (const auto& c : calls) c();
  return true;
}

void UiSystem::release(Button& b, bool click) {
  if (b.holders_ > 0) --b.holders_;
  if (!b.gameObject().live()) return;
  emit(ControlAction::Release, b);
  const auto releases = b.release_;
  for (const auto& c : releases) c();
  if (!click || !b.interactable_ || !b.gameObject().live()) return;
  const auto clicks = b.click_;
  for (const auto& c : clicks) c();
}

void UiSystem::applyInput() {
  std::vector<Raw> events;
  events.swap(queue_);
  std::map<int64_t, Vec2> moved;
  wheelSteps_ = 0;
  for (Raw& e : events) {
    switch (e.kind) {
      case Raw::PointerDown: {
        if (!held_.count(e.pointer)) held_[e.pointer] = {e.at, e.at, 0};
        if (pointers_.count(e.pointer)) break;
        if (Button* b = controlAt(e.at); b && press(*b)) pointers_[e.pointer] = Ref<Button>(b);
        break;
      }
      case Raw::PointerMove: {
        auto h = held_.find(e.pointer);
        if (h == held_.end()) break;
        const Vec2 d = e.at - h->second.at;
        h->second.at = e.at;
        h->second.travel += std::sqrt(d.x * d.x + d.y * d.y);
        moved[e.pointer] = moved[e.pointer] + d;
        break;
      }
      case Raw::Wheel: wheelSteps_ += e.at.y; break;
      case Raw::PointerUp: {
        const auto h = held_.find(e.pointer);
        const bool dragged = h != held_.end() && h->second.travel > kClickSlop * engine_.pixelRatio();
        if (h != held_.end()) held_.erase(h);
        auto it = pointers_.find(e.pointer);
        if (it == pointers_.end()) break;
        Button* b = it->second.get();
        pointers_.erase(it);
        if (b) release(*b, !dragged);
        break;
      }
      case Raw::KeyDown: {
        if (keys_.count(e.key)) break;  // held already (key repeat)
        auto it = bindings_.find(e.key);
        if (it == bindings_.end()) break;
        for (const std::string& name : it->second) {
          Button* b = control(name);
          if (b && b->interactable_ && press(*b)) {
            keys_[e.key] = Ref<Button>(b);
            break;
          }
        }
        break;
      }
      case Raw::KeyUp: {
        auto it = keys_.find(e.key);
        if (it == keys_.end()) break;
        Button* b = it->second.get();
        keys_.erase(it);
        if (b) release(*b, true);
        break;
      }
      case Raw::Named: {
        const std::string& name = e.named.control;
        if (e.named.action == ControlAction::Press) {
          if (Button* b = control(name); b && press(*b)) scripted_[name].push_back(Ref<Button>(b));
        } else if (e.named.action == ControlAction::Release) {
          auto it = scripted_.find(name);
          if (it == scripted_.end() || it->second.empty()) break;
          Button* b = it->second.front().get();
          it->second.erase(it->second.begin());
          if (b) release(*b, true);
        } else if (Button* b = control(name); b && press(*b)) {
          release(*b, true);
        }
        break;
      }
    }
  }
  dragged_.clear();
  for (const auto& [pointer, h] : held_) {
    const auto m = moved.find(pointer);
    dragged_.push_back({h.start, m == moved.end() ? Vec2{} : m->second});
  }
}

void UiSystem::releaseAll() {
  auto drop = [](Button* b) {
    if (b && b->holders_ > 0) --b->holders_;
  };
  for (auto& [id, ref] : pointers_) drop(ref.get());
  for (auto& [key, ref] : keys_) drop(ref.get());
  for (auto& [name, refs] : scripted_)
    for (auto& ref : refs) drop(ref.get());
  pointers_.clear();
  held_.clear();
  dragged_.clear();
  keys_.clear();
  scripted_.clear();
  queue_.clear();
}

Button* UiSystem::control(std::string_view name) const {
  for (const auto& o : engine_.objects())
    if (o->name() == name && o->live())
      if (Button* b = o->get<Button>()) return b;
  return nullptr;
}

UiSystem& UiSystem::of(World& world) { return static_cast<UiSystem&>(world.screenInterface()); }
const UiSystem& UiSystem::of(const World& world) { return static_cast<const UiSystem&>(world.screenInterface()); }

void UiSystem::draw(Painter& painter) const {
  forEachElement([&](const GameObject& o, Rect rect, float scale) {
    const UiRect* r = o.get<UiRect>();
    Color tint = r->tint();
    if (const Button* b = o.get<Button>()) tint = tint * b->stateTint();
    for (const auto& c : o.components())
      if (const auto* g = dynamic_cast<const UiGraphic*>(c.get())) g->draw(painter, rect, scale, tint);
  });
}

void UiSystem::forEachElement(const std::function<void(const GameObject&, Rect, float)>& fn) const {
  const int w = engine_.screenWidth(), h = engine_.screenHeight();
  const float s = UiRect::scaleFor(w, h);
  std::vector<const GameObject*> roots;
  for (const auto& o : engine_.objects()) {
    if (!o->get<UiRect>() || !o->live()) continue;
    const GameObject* p = o->parent();
    if (p && p->getInParents<UiRect>()) continue;
    roots.push_back(o.get());
  }
  std::stable_sort(roots.begin(), roots.end(), [](const GameObject* a, const GameObject* b) {
    return a->get<UiRect>()->sortOrder() < b->get<UiRect>()->sortOrder();
  });
  // Children of an element that carry no rectangle of their own are passed through.
  std::function<void(const GameObject&, Rect, float)> visit = [&](const GameObject& o, Rect parent, float k) {
    Rect r = parent;
    float inner = k;
    if (const UiRect* ur = o.get<UiRect>()) {
      r = ur->layoutIn(parent, k);
      // A uniformly scaled element draws its own graphics at its scale, as it lays out its children.
      inner = ur->childScale(k);
      fn(o, r, inner);
    }
    for (const GameObject* c : o.children())
      if (c->live()) visit(*c, r, inner);
  };
  for (const GameObject* root : roots) visit(*root, Rect{0, 0, float(w), float(h)}, s);
}

namespace {

/// An element as drawn: its rectangle and scale, and the floating element and control it belongs
/// to (itself included).
struct Drawn {
  const GameObject* object;
  Rect rect;
  float scale;
  const GameObject* card;
  const GameObject* control;
};

bool inside(const Rect& a, const Rect& b) {
  return a.x >= b.x && a.y >= b.y && a.x + a.w <= b.x + b.w && a.y + a.h <= b.y + b.h;
}

const GameObject* aboveWith(const GameObject& o, bool (*has)(const GameObject&)) {
  for (const GameObject* p = &o; p; p = p->parent())
    if (has(*p)) return p;
  return nullptr;
}
bool isCard(const GameObject& o) {
  const UiRect* r = o.get<UiRect>();
  return r && r->floating();
}
bool isControl(const GameObject& o) { return o.get<Button>() != nullptr; }
bool isOpaquePanel(const GameObject& o) {
  const UiRect* r = o.get<UiRect>();
  return r && r->blocksInput() && o.get<UiPanel>() && r->tint().a >= 0.99f;
}

}  // namespace

std::vector<UiArea> UiSystem::areas(Painter* measure) const {
  std::vector<Drawn> drawn;
  forEachElement([&](const GameObject& o, Rect r, float s) {
    drawn.push_back({&o, r, s, aboveWith(o, isCard), aboveWith(o, isControl)});
  });
  std::vector<size_t> panels;
  for (size_t i = 0; i < drawn.size(); ++i)
    if (isOpaquePanel(*drawn[i].object)) panels.push_back(i);
  std::vector<UiArea> out;
  for (size_t i = 0; i < drawn.size(); ++i) {
    const Drawn& d = drawn[i];
    std::optional<UiArea> area;
    if (const Label* l = d.object->get<Label>(); l && !l->text().empty() && d.object->get<UiRect>()->tint().a > 0) {
      area = UiArea{UiArea::Kind::Label, d.object, l->textRect(d.rect, d.scale, measure)};
      area->control = d.control;
    } else if (const Button* b = d.object->get<Button>()) {
      area = UiArea{UiArea::Kind::Control, d.object, d.rect, b->interactable(), b->touchArea()};
    } else if (isCard(*d.object)) {
      area = UiArea{UiArea::Kind::Card, d.object, d.rect};
    }
    if (!area) continue;
    area->card = d.card;
    bool hidden = false;
    for (size_t j : panels) hidden = hidden || (j > i && inside(area->rect, drawn[j].rect));
    if (!hidden) out.push_back(*area);
  }
  return out;
}

bool UiSystem::clearOf(Rect r, const GameObject* self, bool labels) const {
  const auto strictlyOverlap = [](const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
  };
  for (const UiArea& a : areas()) {
    if (a.kind == UiArea::Kind::Card || a.card || a.touchArea) continue;
    if (a.kind == UiArea::Kind::Control && !a.interactable) continue;
    if (a.kind == UiArea::Kind::Label && !labels) continue;
    bool own = false;
    for (const GameObject* p = a.object; p && !own; p = p->parent()) own = p == self;
    if (!own && strictlyOverlap(r, a.rect)) return false;
  }
  return true;
}

Button* UiSystem::controlAt(Vec2 pixels) const {
  Button* hit = nullptr;
  forEachElement([&](const GameObject& o, Rect r, float) {
    if (!r.contains(pixels)) return;
    if (Button* b = o.get<Button>())
      hit = b;
    else if (o.get<UiRect>()->blocksInput())
      hit = nullptr;
  });
  return hit;
}

}  // namespace ka
