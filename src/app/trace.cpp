#include "app/trace.h"

#include <map>

#include "core/game_state.h"
#include "fighter/leg_controller.h"
#include "fighter/limb_controller.h"
#include "platform/json.h"

namespace ka::app {

namespace {

void point(JsonWriter& j, const char* key, const Transform* t) {
  if (!t) return;
  const Vec2 p = t->position();
  j.key(key).beginArray().value(p.x).value(p.y).endArray();
}

template <class Hand, class BackHand, class Leg>
void fighter(Engine& e, JsonWriter& j, const char* side, const char* bodyTag, const char* headTag) {
  GameObject* body = e.findWithTag(bodyTag);
  if (!body) return;
  j.key(side).beginObject();
  const RigidBody* rb = body->get<RigidBody>();
  const Vec2 p = body->transform().position();
  j.key("body").beginArray().value(p.x).value(p.y).value(rb ? rb->rotation() : body->transform().rotation()).endArray();
  if (GameObject* head = e.findWithTag(headTag)) point(j, "head", &head->transform());
  if (Hand* h = e.find<Hand>()) point(j, "fist", h->effectPoint.get());
  if (BackHand* h = e.find<BackHand>()) point(j, "backFist", h->effectPoint.get());
  if (Leg* l = e.find<Leg>()) point(j, "foot", l->effectPoint.get());
  j.endObject();
}

/// The fighters' bodies, heads, fists and feet in world units, while they exist.
void writeFighters(Engine& e, JsonWriter& json) {
  json.beginObject();
  fighter<HandController, BackHandController, LegController>(e, json, "red", "LeftBody", "LeftBoxerHead");
  fighter<RHandController, RBackHandController, RLegController>(e, json, "blue", "RightBody", "RightBoxerHead");
  json.endObject();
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
  j.key("state");
  state::writeGameState(j);
  j.key("fighters");
  writeFighters(engine, j);

  // Labels by object name; controls by name, shown when any of that name is shown.
  std::map<std::string, std::string> labels;
  struct ControlState {
    bool shown = false, interactable = false;
  };
  std::map<std::string, ControlState> controls;
  for (const auto& o : engine.objects()) {
    if (o->destroyed()) continue;
    const bool shown = o->activeInHierarchy();
    if (shown)
      if (const Label* l = o->get<Label>()) labels[o->name()] = l->text();
    if (const Button* b = o->get<Button>()) {
      ControlState& s = controls[o->name()];
      if (shown && !s.shown) s = {true, b->interactable()};
      else if (!s.shown) s.interactable = b->interactable();
    }
  }
  j.key("labels").beginObject();
  for (const auto& [name, text] : labels) j.key(name).value(text);
  j.endObject();
  j.key("controls").beginObject();
  for (const auto& [name, s] : controls) {
    j.key(name).beginObject();
    j.key("shown").value(s.shown);
    j.key("interactable").value(s.interactable);
    j.endObject();
  }
  j.endObject();
  j.key("log").beginArray();
  for (const std::string& l : log) j.value(l);
  j.endArray();
  j.endObject();
  return j.take();
}

}  // namespace ka::app
