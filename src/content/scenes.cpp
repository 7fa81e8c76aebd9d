/*
 * Ties the scene builders to their names, turns launch options into a match set-up and writes
 * state for the trace. One table serves both the name check and the registration with the engine,
 * so a scene added there reaches both. The match choice travels in static variables rather than as
 * arguments to a builder.
 */
#include "content/scenes.h"

#include <algorithm>

#include "achievements/ads.h"
#include "content/game_state.h"
#include "fighter/leg_controller.h"
#include "fighter/limb_controller.h"
#include "match/hud_controller.h"
#include "match/real_mode.h"

namespace ka::content {

// Built on the first call and kept until the program ends, so callers may hold the reference.
const std::vector<SceneEntry>& scenes() {
  static const std::vector<SceneEntry> list = {
      {"MainMenu", buildMainMenu},
      {"Boxing", buildBoxing},
      {"Testbed", buildTestbed},
  };
  return list;
}

bool hasScene(const std::string& name) {
  const auto& s = scenes();
  return std::any_of(s.begin(), s.end(), [&](const SceneEntry& e) { return e.name == name; });
}

void registerScenes(Engine& engine) {
  for (const SceneEntry& s : scenes()) engine.registerScene(s.name, s.build);
}

std::string firstScene(const LaunchOptions& launch) { return launch.startsMatch() ? "Boxing" : "MainMenu"; }

void chooseMatch(const std::string& mode, bool onePlayer, int red, int blue) {
  // Anything but "real" counts as crazy, including an unknown name; "kick" sets both flags,
  // crazyMode and kickBoxing.
  ads::crazyMode = mode != "real";
  ads::kickBoxing = mode == "kick";
  HUDController::SetComputerAi = onePlayer;
  HUDController::LeftCharacterId = red;
  HUDController::RightCharacterId = blue;
  ads::resetRealModeScores = true;
  RoundText::roundCounter = 1;
  HUDController::reloaded = false;
}

void applyLaunch(Engine&, const LaunchOptions& launch) {
  // Without a match to start, the static match settings keep their values, and firstScene picks
  // the menu by the same test.
  if (!launch.startsMatch()) return;
  // What the command line leaves out takes the menu's first choice (crazy, one player, character 1).
  chooseMatch(launch.mode.value_or("crazy"), launch.players.value_or(1) == 1, launch.red.value_or(1),
              launch.blue.value_or(1));
}

void writeTraceState(Engine&, JsonWriter& json) { writeGameState(json); }

namespace {
void point(JsonWriter& j, const char* key, const Transform* t) {
  // A missing transform leaves its key out altogether instead of writing null.
  if (!t) return;
  const Vec2 p = t->position();
  j.key(key).beginArray().value(p.x).value(p.y).endArray();
}

// One body for both corners: the controller types pick the side's limbs, the tags its body and
// head. Without a body the whole side is omitted.
template <class Hand, class BackHand, class Leg>
void fighter(Engine& e, JsonWriter& j, const char* side, const char* bodyTag, const char* headTag) {
  GameObject* body = e.findWithTag(bodyTag);
  if (!body) return;
  j.key(side).beginObject();
  const RigidBody* rb = body->get<RigidBody>();
  const Vec2 p = body->transform().position();
  // Written as x, y, rotation; the angle comes from the rigid body when there is one, otherwise
  // from the transform.
  j.key("body").beginArray().value(p.x).value(p.y).value(rb ? rb->rotation() : body->transform().rotation()).endArray();
  if (GameObject* head = e.findWithTag(headTag)) point(j, "head", &head->transform());
  if (Hand* h = e.find<Hand>()) point(j, "fist", h->effectPoint.get());
  if (BackHand* h = e.find<BackHand>()) point(j, "backFist", h->effectPoint.get());
  if (Leg* l = e.find<Leg>()) point(j, "foot", l->effectPoint.get());
  j.endObject();
}
}  // namespace

void writeTraceFighters(Engine& e, JsonWriter& json) {
  json.beginObject();
  fighter<HandController, BackHandController, LegController>(e, json, "red", "LeftBody", "LeftBoxerHead");
  fighter<RHandController, RBackHandController, RLegController>(e, json, "blue", "RightBody", "RightBoxerHead");
  json.endObject();
}

}  // namespace ka::content
