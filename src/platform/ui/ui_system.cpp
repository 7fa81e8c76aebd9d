#include "platform/ui/ui_system.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/engine/world.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_rect.h"

namespace ka {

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
  for (const Raw& e : events) {
    switch (e.kind) {
      case Raw::PointerDown:
      case Raw::PointerMove:
      case Raw::PointerUp: applyPointer(e, moved); break;
      case Raw::Wheel: wheelSteps_ += e.at.y; break;
      case Raw::KeyDown:
      case Raw::KeyUp: applyKey(e); break;
      case Raw::Named: applyNamed(e.named); break;
    }
  }
  dragged_.clear();
  for (const auto& [pointer, h] : held_) {
    const auto m = moved.find(pointer);
    dragged_.push_back({h.start, m == moved.end() ? Vec2{} : m->second});
  }
}

void UiSystem::applyPointer(const Raw& e, std::map<int64_t, Vec2>& moved) {
  if (e.kind == Raw::PointerDown) {
    if (!held_.count(e.pointer)) held_[e.pointer] = {e.at, e.at, 0};
    if (pointers_.count(e.pointer)) return;
    if (Button* b = controlAt(e.at); b && press(*b)) pointers_[e.pointer] = Ref<Button>(b);
  } else if (e.kind == Raw::PointerMove) {
    auto h = held_.find(e.pointer);
    if (h == held_.end()) return;
    const Vec2 d = e.at - h->second.at;
    h->second.at = e.at;
    h->second.travel += std::sqrt(d.x * d.x + d.y * d.y);
    moved[e.pointer] = moved[e.pointer] + d;
  } else {
    const auto h = held_.find(e.pointer);
    const bool dragged = h != held_.end() && h->second.travel > kClickSlop * engine_.pixelRatio();
    if (h != held_.end()) held_.erase(h);
    auto it = pointers_.find(e.pointer);
    if (it == pointers_.end()) return;
    Button* b = it->second.get();
    pointers_.erase(it);
    if (b) release(*b, !dragged);
  }
}

void UiSystem::applyKey(const Raw& e) {
  if (e.kind == Raw::KeyDown) {
    if (keys_.count(e.key)) return;  // held already (key repeat)
    auto it = bindings_.find(e.key);
    if (it == bindings_.end()) return;
    for (const std::string& name : it->second) {
      Button* b = control(name);
      if (b && b->interactable_ && press(*b)) {
        keys_[e.key] = Ref<Button>(b);
        return;
      }
    }
  } else {
    auto it = keys_.find(e.key);
    if (it == keys_.end()) return;
    Button* b = it->second.get();
    keys_.erase(it);
    if (b) release(*b, true);
  }
}

void UiSystem::applyNamed(const ControlEvent& e) {
  const std::string& name = e.control;
  if (e.action == ControlAction::Press) {
    if (Button* b = control(name); b && press(*b)) scripted_[name].push_back(Ref<Button>(b));
  } else if (e.action == ControlAction::Release) {
    auto it = scripted_.find(name);
    if (it == scripted_.end() || it->second.empty()) return;
    Button* b = it->second.front().get();
    it->second.erase(it->second.begin());
    if (b) release(*b, true);
  } else if (Button* b = control(name); b && press(*b)) {
    release(*b, true);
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
