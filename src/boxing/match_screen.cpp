// The match screen: the punch pads, the clock and points of timed matches, the lives, rounds and
// stamina bars of real mode, pause and slow motion, the pause panel, the winner screens, the
// referee, the info panel and the rate prompt. Everything is laid out on the 1280 x 720 reference
// screen and reads on a phone held sideways.

#include "art/sounds.h"
#include "boxing/screen.h"

#include "boxing/result_layout.h"
#include "core/comfort.h"
#include "core/computer_level.h"
#include "core/game_state.h"
#include "match/first_match_guide.h"
#include "match/match_stats.h"
#include "match/tension.h"
#include "platform/engine/sound.h"
#include "platform/engine/world.h"
#include "platform/ui/ui.h"
#include "presentation/crowd.h"
#include "presentation/sound_effects.h"

namespace ka::content {

namespace {

/// Bars across the top and the bottom of the screen, for the set-up to show or hide.
void buildFrames(World& e, GameObject& ui, HUDController& hud) {
  GameObject& top = group(e, &ui, "topFrame");
  top.get<UiRect>()->setAnchors({0, 1}, {1, 1});
  top.get<UiRect>()->setSize({0, 50});
  top.add<UiPanel>(PanelStyle{Color(0, 0, 0, 0.6f), Color(0, 0, 0, 0.6f), 0});
  GameObject& bottom = group(e, &ui, "bottomFrame");
  bottom.get<UiRect>()->setAnchors({0, 0}, {1, 0});
  bottom.get<UiRect>()->setSize({0, 50});
  bottom.add<UiPanel>(PanelStyle{Color(0, 0, 0, 0.6f), Color(0, 0, 0, 0.6f), 0});
  hud.topFrame = ref(top);
  hud.bottomFrame = ref(bottom);
}

/// The whistle between rounds, and the bell and the crowd that greet a result.
void buildMatchSounds(World& e) {
  GameObject& whistle = e.create("Audio");
  whistle.add<SoundEmitter>(sounds::whistle());
  whistle.add<Audio>();
  GameObject& bell = e.create("Arena");
  bell.add<SoundEmitter>(sounds::bell());
  GameObject& crowd = e.create("Crowd", &bell);
  bell.add<Arena>().crowd = crowd.add<SoundEmitter>(sounds::cheer());

  // The stands, in every arena: their murmur under the match, and a gasp at each hit.
  GameObject& stands = e.create("Stands");
  stands.add<SoundEmitter>(sounds::crowdBed(), /*loop=*/true, 1.0f).setStopFade(0.3);
  GameObject& gasp = e.create("Gasp", &stands);
  CrowdBed& bed = stands.add<CrowdBed>();
  bed.ooh = gasp.add<SoundEmitter>(sounds::oohs().front());
  bed.oohs = sounds::oohs();
  // The landings are made before the first hit, so a device plays that one too.
  for (const ClipRef& c : sounds::hits()) e.audio().prepare(c);
  for (const ClipRef& c : sounds::oohs()) e.audio().prepare(c);
  // A match frame has the fight to run: sounds made ahead (the other tracks, the cheer) take a
  // quarter of the work a frame that one to play now takes.
  e.audio().setMakingAhead(kMakingBetweenFrames / 4);

  // The match music's last push, over whichever track plays.
  GameObject& tension = e.create("Tension");
  tension.add<SoundEmitter>(ClipRef{}, /*loop=*/true, 1.0f).setStopFade(0.4);
  MatchTension& push = tension.add<MatchTension>();
  for (int i = 0; i < sounds::kMatchTracks; ++i) push.layers.push_back(sounds::matchTension(i));
  for (const ClipRef& c : push.layers) e.audio().prepare(c);
}

/// Who plays what: the mode's name at the top middle; in a one-player game the computer's level
/// on the red side ("CPU HARD") and "YOU" on the blue side, under the points of a timed match,
/// under the stamina bars of real mode.
void buildWhoPlays(World& e, HUDController& hud) {
  const bool timed = state::ads::crazyMode;
  // In the mode's own group, so they go with the rest of its readouts at a pause or a result.
  GameObject& ui = timed ? *hud.TimeModeUI : *hud.RealModeUI;
  const char* mode = !timed ? "REAL" : state::ads::kickBoxing ? "KICK" : "CRAZY";
  // In timed matches under the clock; in real mode above the round label.
  GameObject& name =
      label(e, &ui, "mode-name", mode, {160, 30}, {0.5f, 1}, {0, timed ? -126.0f : -18.0f}, big(24, palette::kHeading));
  // Upright, real mode's round label takes the top middle: the name goes under the bars.
  if (!timed) placeUpright(e, name, {{160, 30}, {0.5f, 1}, {0, -182}});
  if (!state::HUDController::SetComputerAi) return;
  const std::string level = std::string("CPU ") + levelCaption(state::ComputerOpponent::level);
  const float x = timed ? 180.0f : 0, y = timed ? -126.0f : -182.0f;
  const Vec2 redAnchor = timed ? Vec2{0.5f, 1} : Vec2{0, 1}, blueAnchor = timed ? Vec2{0.5f, 1} : Vec2{1, 1};
  const float redX = timed ? -x : 170, blueX = timed ? x : -170;
  GameObject& cpu = label(e, &ui, "computer-level", level, {220, 34}, redAnchor, {redX, y}, big(26, palette::kWhite));
  GameObject& you =
      label(e, &ui, "you-marker", "YOU", {220, 34}, blueAnchor, {blueX, y}, big(30, palette::kBlueCorner.shade(0.45f)));
  sideMark(e, &cpu, Side::Red, 24, {0.5f, 0.5f}, {-104, 0});
  sideMark(e, &you, Side::Blue, 24, {0.5f, 0.5f}, {50, 0});
  // Upright, real mode's bars and their captions take the row where they stand sideways.
  if (!timed) {
    placeUpright(e, cpu, {{220, 34}, redAnchor, {redX, -226}});
    placeUpright(e, you, {{220, 34}, blueAnchor, {blueX, -226}});
  }
}

/// A short pulse for every hit that scores and a long one for the result, felt in the hands (the
/// phone, a game controller) when the player keeps the HAPTICS switch on. The hits are the match
/// stats' own count, which the stats panel shows.
class HapticCues : public Behaviour {
 public:
  static constexpr int kHitMs = 35, kWinMs = 180;
  void onStart() override {
    hits_ = hitsSoFar();
    resulted_ = state::resultDue();
  }
  void onFrame() override {
    const int hits = hitsSoFar();
    const bool result = state::resultDue();
    if (state::Comfort::haptics) {
      if (hits > hits_) engine().haptics().pulse(kHitMs, 0.6f);
      if (result && !resulted_) engine().haptics().pulse(kWinMs, 1.0f);
    }
    hits_ = hits;
    resulted_ = result;
  }

 private:
  static int hitsSoFar() {
    const MatchStats::Count& m = MatchStats::match();
    return m.of(Side::Red).hits + m.of(Side::Blue).hits;
  }
  int hits_ = 0;
  bool resulted_ = false;
};

void bindKeys(UiSystem& input) {
  for (const char* key : {"Right Shift", "Return", "Keypad Enter", "L", "pad0:a", "pad0:righttrigger"})
    input.bindKey(key, "blue-punch");
  for (const char* key : {"Left Shift", "A", "pad1:a", "pad1:righttrigger"}) input.bindKey(key, "red-punch");
  // The way back out of what covers the match goes first: a key reaches the first of its
  // controls that is shown, and the pause control may be shown under the guide.
  for (const char* key : {"Escape", "Backspace", "pad0:b", "pad1:b"})
    for (const char* control : {"replay-skip", "stats-close", "guide-skip"}) input.bindKey(key, control);
  for (const char* key : {"Escape", "P", "pad0:start", "pad1:start"}) {
    input.bindKey(key, "pause");
    input.bindKey(key, "resume");
  }
  input.bindKey("S", "slow");
}

}  // namespace

void buildMatchScreen(World& e, HUDController& hud) {
  GameObject& ui = group(e, nullptr, "MatchCanvas");
  hud.gameObject().add<SoundEmitter>(sounds::click());
  buildPunchControls(e, ui, hud);
  // The pads take the touches of their halves under everything else; what stands on them is fine.
  for (const Ref<GameObject>* pad : {&hud.bigButtonLeft, &hud.bigButtonRight})
    if (Button* b = pad->get() ? (*pad)->get<Button>() : nullptr) b->setTouchArea(true);
  buildTimedHud(e, ui, hud);
  buildRealHud(e, ui, hud);
  buildWhoPlays(e, hud);
  buildPauseButtons(e, ui, hud);
  buildFrames(e, ui, hud);
  buildReferee(e, ui, hud);
  ScoreReadout& readout = e.create("ScoreReadout", &ui).add<ScoreReadout>();
  buildWinnerScreens(e, ui, hud, readout);
  buildPausePanel(e, ui, hud, readout);
  buildInfoPanels(e, ui, hud);
  UprightPanels& upright = e.create("UprightPanels", &ui).add<UprightPanels>();
  upright.panels = {hud.PauseMenu, hud.InfoMenu, hud.ADBlock};
  if (FirstMatchGuide* guide = e.find<FirstMatchGuide>()) upright.panels.push_back(guide->panel);
  buildReplay(e, ui);
  buildMatchSounds(e);
  // After the match stats (made with the winner screens), so it feels a hit in the frame it counts.
  e.create("HapticCues").add<HapticCues>();
  bindKeys(UiSystem::of(e));
}

}  // namespace ka::content
