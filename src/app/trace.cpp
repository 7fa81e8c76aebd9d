#include "app/trace.h"

#include <map>

#include "content/scenes.h"
#include "platform/json.h"

namespace ka::app {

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
  content::writeTraceState(engine, j);
  j.key("fighters");
  content::writeTraceFighters(engine, j);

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
