#pragma once
// The trace as a tool reads it: one JSON object a frame, with the clocks, the scene, the game
// state by Class.field name, the fighters, the shown labels, the controls and the log.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/side.h"
#include "kit/files.h"
#include "kit/json.h"
#include "kit/sides.h"
#include "platform/draw/math.h"

namespace ka::test {

/// A control as the trace lists it.
struct TracedControl {
  bool shown = false, interactable = false;
  bool operator==(const TracedControl&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const TracedControl& c) {
  return os << "{shown " << c.shown << ", interactable " << c.interactable << "}";
}

/// One fighter in one frame, in world units.
struct TracedFighter {
  Vec2 body;
  float rotation = 0;
  Vec2 head, fist, backFist, foot;
};

class TraceLine {
 public:
  explicit TraceLine(const std::string& line) : json_(Json::parse(line)) {}

  const Json& json() const { return json_; }
  int64_t frame() const { return std::stoll(json_["frame"].text()); }
  double gameTime() const { return json_["gameTime"].number(); }
  double realTime() const { return json_["realTime"].number(); }
  double timeScale() const { return json_["timeScale"].number(); }
  const std::string& scene() const { return json_["scene"].string(); }

  /// Every variable of the game state, each value as written.
  std::map<std::string, std::string> state() const {
    std::map<std::string, std::string> out;
    for (const auto& [name, v] : json_["state"].members()) out[name] = v.text();
    return out;
  }
  /// One variable as written, or nothing when the trace has no such variable.
  std::optional<std::string> value(const std::string& name) const {
    if (const Json* v = json_["state"].find(name)) return v->text();
    return std::nullopt;
  }
  double number(const std::string& name) const { return json_["state"][name].number(); }
  bool flag(const std::string& name) const { return value(name) == "true"; }

  /// A shown label's text, or nothing when none of that name is shown.
  std::optional<std::string> label(const std::string& name) const {
    if (const Json* l = json_["labels"].find(name)) return l->string();
    return std::nullopt;
  }
  /// A control of that name, or nothing when the scene has none.
  std::optional<TracedControl> control(const std::string& name) const {
    const Json* c = json_["controls"].find(name);
    if (!c) return std::nullopt;
    return TracedControl{(*c)["shown"].boolean(), (*c)["interactable"].boolean()};
  }
  /// The game's log lines of this frame.
  std::vector<std::string> log() const {
    std::vector<std::string> out;
    for (const Json& l : json_["log"].items()) out.push_back(l.string());
    return out;
  }

  /// One side's fighter, or nothing unless it is there with exactly the fields the trace
  /// promises, in its order: body (x, y, rotation), head, fist, backFist and foot.
  std::optional<TracedFighter> fighter(Side side) const {
    const Json* f = json_["fighters"].find(side == Side::Red ? "red" : "blue");
    if (!f || !f->isObject()) return std::nullopt;
    static const char* const kFields[] = {"body", "head", "fist", "backFist", "foot"};
    const auto& members = f->members();
    if (members.size() != std::size(kFields)) return std::nullopt;
    for (size_t i = 0; i < members.size(); ++i) {
      const auto& [name, v] = members[i];
      if (name != kFields[i] || !v.isArray() || v.size() != (i == 0 ? 3u : 2u)) return std::nullopt;
      for (const Json& n : v.items())
        if (!n.isNumber()) return std::nullopt;
    }
    auto point = [&](size_t i) {
      return Vec2{float(members[i].second[0].number()), float(members[i].second[1].number())};
    };
    TracedFighter out;
    out.body = point(0);
    out.rotation = float(members[0].second[2].number());
    out.head = point(1);
    out.fist = point(2);
    out.backFist = point(3);
    out.foot = point(4);
    return out;
  }

 private:
  Json json_;
};

/// Every line of a trace file.
inline std::vector<TraceLine> readTrace(const std::filesystem::path& p) {
  std::vector<TraceLine> out;
  for (const auto& l : lines(readFile(p))) out.emplace_back(l);
  return out;
}

}  // namespace ka::test
