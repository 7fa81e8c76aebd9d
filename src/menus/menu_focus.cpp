#include "menus/menu_focus.h"

#include <algorithm>
#include <vector>

#include "art/palette.h"
#include "art/ui_kit.h"
#include "platform/draw/draw.h"
#include "platform/engine/world.h"
#include "platform/ui/ui.h"

namespace ka::content {

namespace {

constexpr const char* kOwnControls[] = {"focus-next", "focus-prev", "focus-press"};

struct Candidate {
  std::string name;
  Rect rect;
};

bool inside(const Rect& a, const Rect& b) {
  return a.x >= b.x - 0.5f && a.y >= b.y - 0.5f && a.x + a.w <= b.x + b.w + 0.5f && a.y + a.h <= b.y + b.h + 0.5f;
}

/// A control under another one that covers it (a plate under its card) takes no focus of its own.
void dropCovered(std::vector<Candidate>& drawn) {
  std::vector<Candidate> kept;
  for (size_t i = 0; i < drawn.size(); ++i) {
    bool covered = false;
    for (size_t j = i + 1; j < drawn.size() && !covered; ++j) covered = inside(drawn[j].rect, drawn[i].rect);
    if (!covered) kept.push_back(drawn[i]);
  }
  drawn = std::move(kept);
}

bool own(const std::string& name) {
  return std::any_of(std::begin(kOwnControls), std::end(kOwnControls), [&](const char* c) { return name == c; });
}

/// The controls a player can reach now, top to bottom and left to right: those of the topmost
/// open panel if one is open, else all on screen.
std::vector<Candidate> candidates(World& e) {
  std::vector<Candidate> all;
  const GameObject* panel = nullptr;
  UiSystem::of(e).forEachElement([&](const GameObject& o, Rect r, float) {
    if (const UiRect* u = o.get<UiRect>(); u && u->blocksInput()) {
      panel = &o;
      all.clear();
    }
    const Button* b = o.get<Button>();
    if (!b || !b->interactable() || r.w < 1 || r.h < 1 || own(o.name())) return;
    for (const GameObject* p = &o; p; p = p->parent())
      if (!panel || p == panel) {
        all.push_back({o.name(), r});
        break;
      }
  });
  dropCovered(all);
  std::stable_sort(all.begin(), all.end(), [](const Candidate& a, const Candidate& b) {
    const float ay = a.rect.center().y, by = b.rect.center().y;
    if (std::abs(ay - by) > std::min(a.rect.h, b.rect.h) / 2) return ay < by;
    return a.rect.center().x < b.rect.center().x;
  });
  return all;
}

}  // namespace

void MenuFocus::onFrame() {
  // Until a key has used the focus there is no ring to follow; touch and mouse players pay nothing.
  if (!shown_) return;
  const std::vector<Candidate> now = candidates(engine());
  auto it = std::find_if(now.begin(), now.end(), [&](const Candidate& c) { return c.name == focused_; });
  if (it == now.end()) focused_.clear();
  *ring = shown_ && it != now.end() ? it->rect : Rect{};
}

void MenuFocus::next(int by) {
  const std::vector<Candidate> now = candidates(engine());
  if (now.empty()) return;
  auto it = std::find_if(now.begin(), now.end(), [&](const Candidate& c) { return c.name == focused_; });
  int i = it == now.end() ? (by > 0 ? -1 : 0) : int(it - now.begin());
  i = (i + by + int(now.size())) % int(now.size());
  focused_ = now[size_t(i)].name;
  shown_ = true;
  *ring = now[size_t(i)].rect;
}

void MenuFocus::pressFocused() {
  shown_ = true;
  if (focused_.empty()) {
    next(1);  // the first press shows where the focus is
    return;
  }
  UiSystem::of(engine()).queue({ControlAction::Click, focused_});
}

void addMenuFocus(World& e, GameObject& canvas) {
  GameObject& host = element(e, &canvas, "focus", {0, 0}, {0.5f, 0.5f}, {0, 0});
  MenuFocus& focus = host.add<MenuFocus>();
  host.add<UiShape>([ring = focus.ring](Painter& p, Rect, float s, Color tint) {
    if (ring->w <= 0) return;
    const float pad = 6 * s;
    paint::roundedRectOutline(p, {ring->x - pad, ring->y - pad, ring->w + 2 * pad, ring->h + 2 * pad}, 22 * s, 5 * s,
                              palette::kWhite * tint);
  });
  // The three controls have no size: only keys and scripts reach them.
  for (const char* name : kOwnControls) {
    GameObject& c = element(e, &host, name, {0, 0}, {0.5f, 0.5f}, {0, 0});
    Button& b = c.add<Button>();
    const std::string n = name;
    b.onClick([&focus, n] {
      if (n == "focus-press")
        focus.pressFocused();
      else
        focus.next(n == "focus-next" ? 1 : -1);
    });
  }
  for (const char* pad : {"pad0:", "pad1:"}) {
    UiSystem::of(e).bindKey(std::string(pad) + "dpdown", "focus-next");
    UiSystem::of(e).bindKey(std::string(pad) + "dpright", "focus-next");
    UiSystem::of(e).bindKey(std::string(pad) + "dpup", "focus-prev");
    UiSystem::of(e).bindKey(std::string(pad) + "dpleft", "focus-prev");
    UiSystem::of(e).bindKey(std::string(pad) + "a", "focus-press");
  }
  for (const char* key : {"Down", "Right", "Tab"}) UiSystem::of(e).bindKey(key, "focus-next");
  for (const char* key : {"Up", "Left"}) UiSystem::of(e).bindKey(key, "focus-prev");
  for (const char* key : {"Return", "Space", "Keypad Enter"}) UiSystem::of(e).bindKey(key, "focus-press");
}

}  // namespace ka::content
