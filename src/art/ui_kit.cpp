#include "art/ui_kit.h"

#include <algorithm>

#include "platform/engine/world.h"
#include "platform/ui/ui.h"

namespace ka::content {

// The corner radius is not a parameter and keeps ButtonLook's default of 18.
ButtonLook buttonLook(Color top, Color bottom, Color text, float size) {
  ButtonLook b;
  b.top = top;
  b.bottom = bottom;
  b.text = text;
  b.textSize = size;
  return b;
}
const ButtonLook kGoldButton = buttonLook(palette::kGold, Color::hex(0xf29a1d), Color::hex(0x3a1d00));
const ButtonLook kGreyButton = buttonLook(Color::hex(0xe3e8f0), Color::hex(0x98a3b5), Color::hex(0x1b2230), 30);
const ButtonLook kGreenButton = buttonLook(Color::hex(0x8ee07a), Color::hex(0x3c9a3a), Color::hex(0x0c2a0a));

LabelStyle big(float size, Color c, TextAlign align) {
  LabelStyle s;
  s.size = size;
  s.color = c;
  s.align = align;
  s.outline = palette::kInk;
  s.outlineWidth = size / 14;
  // Titles, big figures and announcements are the poster's; the rest is for reading.
  s.face = size >= kDisplaySize ? Face::Display : Face::Text;
  return s;
}

GameObject& element(World& e, GameObject* parent, std::string name, Vec2 size, Vec2 anchor, Vec2 position) {
  GameObject& o = e.create(std::move(name), parent);
  o.add<UiRect>(size, anchor);
  o.transform().setLocalPosition(position);
  return o;
}

// The object must already hold a UiRect, since the result of get is used unchecked.
GameObject& stretch(GameObject& o) {
  o.get<UiRect>()->setAnchors({0, 0}, {1, 1});
  return o;
}

GameObject& group(World& e, GameObject* parent, std::string name) {
  return stretch(element(e, parent, std::move(name), {0, 0}, {0.5f, 0.5f}, {0, 0}));
}

namespace {

/// Every element of the scene with an upright place, and the place each had when it was built.
class ShapeLayout : public Behaviour {
 public:
  struct Entry {
    Ref<GameObject> target;
    ElementPlace sideways, upright;
  };
  std::vector<Entry> entries;
  void onFrame() override {
    const bool up = uprightScreen(engine());
    if (applied_ == int(up) && placed_ == entries.size()) return;
    applied_ = int(up);
    placed_ = entries.size();
    for (const Entry& en : entries)
      if (GameObject* o = en.target.get()) apply(*o, up ? en.upright : en.sideways);
  }

 private:
  static void apply(GameObject& o, const ElementPlace& p) {
    UiRect* r = o.get<UiRect>();
    r->setSize(p.size);
    r->setAnchors(p.anchor, p.anchorMax.x < 0 ? p.anchor : p.anchorMax);
    o.transform().setLocalPosition(p.position);
  }
  int applied_ = -1;
  size_t placed_ = 0;
};

/// Shows its shade while its panel shows.
class Veil : public Behaviour {
 public:
  Ref<GameObject> panel;
  void onFrame() override {
    const GameObject* p = panel.get();
    const bool on = p && p->activeInHierarchy();
    UiRect* r = gameObject().get<UiRect>();
    r->setTint(Color(1, 1, 1, on ? 1.0f : 0.0f));
    r->setBlocksInput(on);
  }
};

}  // namespace

GameObject& veil(World& e, GameObject* parent, const std::string& name) {
  GameObject& v = stretch(element(e, parent, name, {0, 0}, {0.5f, 0.5f}, {0, 0}));
  const Color shade(0.02f, 0.03f, 0.08f, 0.62f);
  v.add<UiPanel>(PanelStyle{shade, shade, 0});
  v.get<UiRect>()->setTint(Color(1, 1, 1, 0));
  v.add<Veil>();
  return v;
}

void veilFor(GameObject& v, GameObject& panel) { v.get<Veil>()->panel = ref(panel); }

bool uprightScreen(const World& e) { return e.screenHeight() > e.screenWidth(); }

void placeUpright(World& e, GameObject& o, ElementPlace upright) {
  ShapeLayout* layout = e.find<ShapeLayout>();
  if (!layout) layout = &e.create("ShapeLayout").add<ShapeLayout>();
  const UiRect* r = o.get<UiRect>();
  const Vec3 p = o.transform().localPosition();
  layout->entries.push_back({ref(o), {r->size(), r->anchorMin(), {p.x, p.y}, r->anchorMax()}, upright});
}

// Position must be set before this runs: onFrame works from the value saved here, not the current
// one, so its shift never piles up.
void UprightScale::onStart() {
  const Vec3 p = transform().localPosition();
  laidOut_ = Vec2{p.x, p.y};
}

float uprightGrowth(const World& e, float width, float most) {
  const int w = e.screenWidth(), h = e.screenHeight();
  // A width of zero or less would break the division below, so it counts as no growth.
  if (h <= w || width <= 0) return 1;
  const float referenceWidth = float(w) / UiRect::scaleFor(w, h);
  // With a reference width of 1280, a panel 900 wide grows by 1203.2 / 900, about 1.34, while one
  // 600 wide would reach about 2 and is held at `most`. The lower bound prevents shrinking; `most`
  // must be at least 1 for std::clamp to be valid.
  return std::clamp(0.94f * referenceWidth / width, 1.0f, most);
}

void UprightPanels::onFrame() {
  for (const Ref<GameObject>& p : panels)
    if (GameObject* o = p.get())
      if (const UiRect* r = o->get<UiRect>()) {
        const float k = uprightGrowth(engine(), r->size().x);
        // Set outright rather than multiplied in, so repeated frames don't compound and a sideways
        // screen brings back 1.
        o->transform().setLocalScale(Vec3{k, k, 1});
      }
}

void UprightScale::onFrame() {
  const float k = engine().screenHeight() > engine().screenWidth() ? factor_ : 1;
  transform().setLocalScale(Vec3{k, k, 1});
  // Scaling moves a point at offset f to f * k; adding f * (1 - k) puts it back. With k 1.5 and f
  // 200 up, the point goes to 300 and the shift of -100 returns it to 200.
  transform().setLocalPosition(laidOut_ + fixedPoint() * (1 - k));
}

void drawSideMark(Painter& p, Vec2 c, float r, Side side, Color tint) {
  const Color fill = palette::corner(side).shade(0.15f) * tint, rim = palette::kInk * tint;
  const float rimWidth = std::max(1.0f, 0.18f * r);
  if (side == Side::Blue) {
    paint::circle(p, c, r, rim);
    paint::circle(p, c, r - rimWidth, fill);
    return;
  }
  const Vec2 tri[] = {{c.x, c.y - r}, {c.x + 0.95f * r, c.y + 0.8f * r}, {c.x - 0.95f * r, c.y + 0.8f * r}};
  paint::polygon(p, tri, fill);
  paint::outline(p, tri, rimWidth, rim);
}

GameObject& sideMark(World& e, GameObject* parent, Side side, float size, Vec2 anchor, Vec2 position) {
  GameObject& o = element(e, parent, side == Side::Red ? "red-mark" : "blue-mark", {size, size}, anchor, position);
  o.add<UiShape>([side](Painter& p, Rect r, float, Color tint) {
    drawSideMark(p, r.center(), std::min(r.w, r.h) / 2, side, tint);
  });
  return o;
}

GameObject& label(World& e, GameObject* parent, std::string name, std::string text, Vec2 size, Vec2 anchor,
                  Vec2 position, LabelStyle style) {
  GameObject& o = element(e, parent, std::move(name), size, anchor, position);
  o.add<Label>(std::move(text), style);
  return o;
}

GameObject& button(World& e, GameObject* parent, std::string name, std::string caption, Vec2 size, Vec2 anchor,
                   Vec2 position, ButtonLook look) {
  // The name is copied, not moved, because the caption's name is built from it below.
  GameObject& o = element(e, parent, name, size, anchor, position);
  PanelStyle face;
  face.top = look.top;
  face.bottom = look.bottom;
  face.cornerRadius = look.corner;
  face.outline = look.bottom.shade(-0.45f);
  face.outlineWidth = 3;
  face.shadow = Color(0, 0, 0, 0.35f);
  o.add<UiPanel>(face);
  o.add<Button>();
  LabelStyle text;
  text.size = look.textSize;
  text.color = look.text;
  text.outline = Color(1, 1, 1, 0.35f);
  text.outlineWidth = 1;
  GameObject& cap = element(e, &o, name + "-caption", {0, 0}, {0.5f, 0.5f}, {0, 0});
  cap.get<UiRect>()->setAnchors({0, 0}, {1, 1});
  cap.add<Label>(std::move(caption), text);
  return o;
}

GameObject& panel(World& e, GameObject* parent, const char* name, Vec2 size, Vec2 at, Color top, Color bottom) {
  GameObject& o = element(e, parent, name, size, {0.5f, 0.5f}, at);
  o.setActive(false);
  PanelStyle style;
  style.top = top;
  style.bottom = bottom;
  style.cornerRadius = 28;
  style.outline = palette::kInk;
  style.outlineWidth = 5;
  style.shadow = Color(0, 0, 0, 0.45f);
  style.shadowOffset = {0, -10};
  o.add<UiPanel>(style);
  o.get<UiRect>()->setBlocksInput(true);
  return o;
}

GameObject& darkPanel(World& e, GameObject* parent, const char* name, Vec2 size, Vec2 at) {
  // Solid: the page or panel it opens over would read through it as ghost text.
  return panel(e, parent, name, size, at, Color::hex(0x2b3560), Color::hex(0x161c38));
}

namespace {

/// A switch that is off: a face of its own over the switch, saying so in words (a dark shade read
/// as a control that cannot be pressed), with a small struck-through mark before them.
GameObject& switchCover(World& e, GameObject& host, const char* name, const char* caption) {
  GameObject& cover = stretch(element(e, &host, name, {0, 0}, {0.5f, 0.5f}, {0, 0}));
  PanelStyle face;
  face.top = Color::hex(0xb8bcc8);
  face.bottom = Color::hex(0x7d8291);
  face.cornerRadius = kGreyButton.corner;
  face.outline = face.bottom.shade(-0.45f);
  face.outlineWidth = 3;
  cover.add<UiPanel>(face);
  // Opaque over the switch: what is under it is neither seen nor pressed.
  cover.get<UiRect>()->setBlocksInput(true);
  cover.add<Button>();
  LabelStyle text;
  text.size = kGreyButton.textSize;
  text.color = Color::hex(0x5a1010);
  text.outline = Color(1, 1, 1, 0.35f);
  text.outlineWidth = 1;
  stretch(element(e, &cover, std::string(name) + "-caption", {0, 0}, {0.5f, 0.5f}, {0, 0})).add<Label>(caption, text);
  cover.setActive(false);
  return cover;
}

}  // namespace

OnOffSwitch onOffSwitch(World& e, GameObject& panel, const std::string& name, const std::string& what, Vec2 size,
                        Vec2 at, std::function<void()> flip) {
  GameObject& b = button(e, &panel, name, what + " ON", size, {0.5f, 0.5f}, at, kGreyButton);
  GameObject& cover = switchCover(e, b, (name + "-off").c_str(), (what + " OFF").c_str());
  for (GameObject* c : {&b, &cover}) c->get<Button>()->onClick(flip);
  return {Ref<Button>(b.get<Button>()), ref(cover)};
}

SoundSwitches soundSwitches(World& e, GameObject& panel, Vec2 at, std::function<void(bool sound)> flip) {
  SoundSwitches out;
  for (bool sound : {true, false}) {
    const OnOffSwitch s = onOffSwitch(e, panel, sound ? "sound" : "music", sound ? "SOUND" : "MUSIC", {210, kTouchMin},
                                      at + Vec2{sound ? -115.0f : 115.0f, 0}, [flip, sound] { flip(sound); });
    (sound ? out.sound : out.music) = s.button;
    (sound ? out.soundCover : out.musicCover) = s.cover;
  }
  return out;
}

}  // namespace ka::content
