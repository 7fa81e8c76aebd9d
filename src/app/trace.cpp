#include "app/trace.h"

#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/fighter_tags.h"
#include "core/game_state.h"
#include "fighter/fighter_limbs.h"
#include "platform/files/json.h"
#include "platform/physics/physics.h"
#include "platform/ui/ui.h"

namespace ka::app {

namespace {

// A null transform writes neither key nor value, so the key may be missing from the line.
void point(JsonWriter& j, const char* key, const Transform* t) {
  if (!t) return;
  const Vec2 p = t->position();
  j.key(key).beginArray().value(p.x).value(p.y).endArray();
}

void fighter(Engine& e, JsonWriter& j, const char* key, Side side) {
  GameObject* body = e.findWithTag(bodyTag(side));
  if (!body) return;
  j.key(key).beginObject();
  const RigidBody* rb = body->get<RigidBody>();
  const Vec2 p = body->transform().position();
  j.key("body").beginArray().value(p.x).value(p.y).value(rb ? rb->rotation() : body->transform().rotation()).endArray();
  if (GameObject* head = e.findWithTag(headTag(side))) point(j, "head", &head->transform());
  const FighterLimbs limbs = limbsOf(e, side);
  point(j, "fist", limbs.fist);
  point(j, "backFist", limbs.backFist);
  point(j, "foot", limbs.foot);
  j.endObject();
}

/// The fighters' bodies, heads, fists and feet in world units, while they exist.
void writeFighters(Engine& e, JsonWriter& json) {
  json.beginObject();
  fighter(e, json, "red", Side::Red);
  fighter(e, json, "blue", Side::Blue);
  json.endObject();
}

/// The labels and controls of the live objects, found again only when what is live changes: a
/// label by object name (the last live one of a name), a control by name, shown when any of
/// that name is shown.
struct Interface {
  uint64_t world = 0, structure = 0;
  std::vector<std::pair<std::string, const Label*>> labels;  // by name
  struct Control {
    std::string name;
    std::vector<std::pair<const Button*, bool>> buttons;  // in object order, with whether shown
  };
  std::vector<Control> controls;  // by name
};

const Interface& interfaceOf(const Engine& engine) {
  static Interface cache;
  // A match reuses the pointers and shown flags as they are, so the structure version has to
  // change whenever an object goes away or its activity changes.
  if (cache.world == engine.worldId() && cache.structure == engine.structureVersion()) return cache;
  // Sorted maps put the written keys in name order, whatever the object order.
  std::map<std::string, const Label*> labels;
  std::map<std::string, std::vector<std::pair<const Button*, bool>>> controls;
  for (const auto& o : engine.objects()) {
    if (o->destroyed()) continue;
    const bool shown = o->activeInHierarchy();
    if (shown)
      if (const Label* l = o->get<Label>()) labels[o->name()] = l;
    // Hidden buttons are kept too, with their flag, unlike hidden labels.
    if (const Button* b = o->get<Button>()) controls[o->name()].emplace_back(b, shown);
  }
  cache.world = engine.worldId();
  cache.structure = engine.structureVersion();
  cache.labels.assign(labels.begin(), labels.end());
  cache.controls.clear();
  for (auto& [name, buttons] : controls) cache.controls.push_back({name, std::move(buttons)});
  return cache;
}

/// Where each shown element lies on the screen this frame, and the pixels per reference unit it
/// is drawn with.
struct Placed {
  Rect rect;
  float scale;
};
std::map<const GameObject*, Placed> placedElements(const Engine& engine) {
  std::map<const GameObject*, Placed> out;
  engine.ui().forEachElement([&](const GameObject& o, Rect r, float s) { out[&o] = {r, s}; });
  return out;
}

/// Pixels to a tenth: enough to measure by, and short.
double tenth(float v) { return std::round(double(v) * 10) / 10; }

void writeRect(JsonWriter& j, const Rect& r) {
  j.key("rect").beginArray().value(tenth(r.x)).value(tenth(r.y)).value(tenth(r.w)).value(tenth(r.h)).endArray();
}

void writeInterface(const Engine& engine, JsonWriter& j) {
  const Interface& ui = interfaceOf(engine);
  const std::map<const GameObject*, Placed> placed = placedElements(engine);
  j.key("labels").beginObject();
  for (const auto& [name, label] : ui.labels) j.key(name).value(label->text());
  j.endObject();
  // Each label's element on the screen and its text's height there (after fitting, estimated
  // from the text's length, so the trace needs no font), both in pixels.
  j.key("labelLayout").beginObject();
  for (const auto& [name, label] : ui.labels) {
    const auto at = placed.find(&label->gameObject());
    if (at == placed.end()) continue;
    j.key(name).beginObject();
    writeRect(j, at->second.rect);
    j.key("textHeight").value(tenth(label->pixelHeight(at->second.rect, at->second.scale, nullptr)));
    j.endObject();
  }
  j.endObject();
  j.key("controls").beginObject();
  for (const Interface::Control& c : ui.controls) {
    bool shown = false, interactable = false;
    const Button* first = nullptr;
    for (const auto& [b, bShown] : c.buttons) {
      if (bShown && !shown) {
        shown = true;
        interactable = b->interactable();
        first = b;
      } else if (!shown) {
        interactable = b->interactable();
      }
    }
    j.key(c.name).beginObject();
    j.key("shown").value(shown);
    j.key("interactable").value(interactable);
    // What a finger can press: the shown control's touch area (a key-only control has none).
    if (first)
      if (const auto at = placed.find(&first->gameObject()); at != placed.end() && at->second.rect.w > 0)
        writeRect(j, at->second.rect);
    j.endObject();
  }
  j.endObject();
}

/// The screen's size in pixels and its pixels per unit of the player's.
void writeScreen(const Engine& engine, JsonWriter& j) {
  j.key("screen").beginObject();
  j.key("size").beginArray().value(engine.screenWidth()).value(engine.screenHeight()).endArray();
  j.key("pixelRatio").value(engine.pixelRatio());
  j.endObject();
}

}  // namespace

std::string traceLine(Engine& engine, const std::vector<std::string>& log) {
  const Clock& c = engine.clock();
  JsonWriter j;
  j.beginObject();
  j.key("frame").value(static_cast<long long>(c.frame()));
  j.key("gameTime").value(c.time());
  j.key("realTime").value(c.realTime());
  j.key("timeScale").value(c.timeScale());
  j.key("scene").value(engine.sceneName());
  writeScreen(engine, j);
  // An instant replay runs: game time stands, what is drawn is kept frames.
  if (engine.stoodIn()) j.key("replay").value(true);
  j.key("state");
  state::writeGameState(j);
  j.key("fighters");
  writeFighters(engine, j);

  writeInterface(engine, j);
  j.key("log").beginArray();
  for (const std::string& l : log) j.value(l);
  j.endArray();
  j.endObject();
  return j.take();
}

}  // namespace ka::app
