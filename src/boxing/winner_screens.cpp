// The winner screens: who won, by how much, how, and the ways on (rematch, menu, a cheer of
// confetti, rating), and the result label of timed matches, which must run while the result is
// due (after the clock, before the winner screen shows). A winner screen is a column that stands
// beside the winner, whom the camera has just closed in on, so the winner and the cheer's
// confetti stay in view.

#include "boxing/screen.h"

#include <memory>

#include "boxing/result_layout.h"
#include "core/game_state.h"
#include "match/timer_mode.h"
#include "platform/engine/particles.h"
#include "platform/engine/world.h"
#include "platform/ui/ui.h"
#include "presentation/destroy_boom.h"
#include "presentation/instant_replay.h"

namespace ka::content {

/// Confetti for a winner: a burst of bright paper flakes thrown up over the winner's head, which
/// flutter down and remove themselves when done.
Template confettiTemplate() {
  return [](World& e) -> GameObject& {
    GameObject& o = e.create("bullet");
    ParticleDef d;
    d.count = 110;
    d.lifetime = 2.6f;
    d.speedMin = 5;
    d.speedMax = 17;
    d.direction = 90;
    d.spreadDegrees = 150;
    d.gravity = {0, -9};
    d.drag = 1.2f;
    d.sizeStart = 0.26f;
    d.sizeEnd = 0.22f;
    d.colorStart = Color(1, 1, 1, 1);
    d.colorEnd = Color(1, 1, 1, 0.85f);
    d.colors = {palette::kGold,       Color::hex(0xff4f6d), Color::hex(0x3fd0ff),
                Color::hex(0x7ee36a), palette::kWhite,      Color::hex(0xff9a2e)};
    d.look = ParticleDef::Look::Flake;
    d.seed = 5;
    o.add<ParticleEffect>(d).setSortOrder(30);
    o.add<DestroyFinishedParticle>();
    return o;
  };
}

namespace {

/// Shows its object only in one kind of match. The winner screens are shared: in real mode they
/// need their own titles, in timed matches the result labels say who won and how.
class ModeOnly : public Behaviour {
 public:
  explicit ModeOnly(bool realMode) : realMode_(realMode) {}
  void onStart() override { gameObject().setActive(realMode_ != state::ads::crazyMode); }

 private:
  bool realMode_;
};

LabelStyle fitted(float size, Color c) {
  LabelStyle s = big(size, c);
  s.fit = true;
  return s;
}

/// A winner screen, top to bottom: its title (or, in timed matches, the place of the shared result
/// label), the final score, how it was won, and the ways on.
GameObject& winnerScreen(World& e, GameObject& ui, HUDController& hud, ScoreReadout& readout, const char* name,
                         const char* title, Color c, std::shared_ptr<Ref<GameObject>> statsPanel,
                         const char* whoPlaysIt = "") {
  GameObject& s = panel(e, &ui, name, kResultPanelSize, {0, 0}, c.shade(0.15f), c.shade(-0.45f));
  const float w = kResultPanelSize.x - 30;
  if (title)
    label(e, &s, std::string(name) + "-title", title, {w, 80}, {0.5f, 1}, {0, -kResultTitleDrop},
          fitted(64, palette::kWhite))
        .add<ModeOnly>(true);
  // Under the title, in a one-player game, who that side is, as the match screen names it.
  label(e, &s, "winner-side", whoPlaysIt, {w, 30}, {0.5f, 1}, {0, -114}, fitted(26, palette::kHeading));
  GameObject& caption =
      label(e, &s, "final-score-caption", "", {w, 34}, {0.5f, 1}, {0, -148}, fitted(24, palette::kText));
  GameObject& score = label(e, &s, "final-score", "", {w, 80}, {0.5f, 1}, {0, -200}, fitted(76, palette::kWhite));
  readout.finalScores.push_back({ref(score), ref(caption)});
  if (title) {
    GameObject& f = label(e, &s, "fatality", "", {w, 44}, {0.5f, 1}, {0, -262}, fitted(34, palette::kHeading));
    f.add<FatalityScreenText>();
    f.add<ModeOnly>(false);
  }
  GameObject& again = button(e, &s, "rematch", "REMATCH", {400, 92}, {0.5f, 0}, {0, 240}, kGoldButton);
  onClick(again, hud, &HUDController::RematchLevel);
  GameObject& menu = button(e, &s, "menu", "MENU", {195, kTouchMin}, {0.5f, 0}, {-102.5f, 142}, kGreyButton);
  onClick(menu, hud, &HUDController::LoadLevel);
  GameObject& stats = button(e, &s, "stats", "STATS", {195, kTouchMin}, {0.5f, 0}, {102.5f, 142}, kGreyButton);
  stats.get<Button>()->onClick([statsPanel] {
    if (GameObject* p = statsPanel->get()) {
      p->setActive(true);
      if (StatsReadout* r = p->get<StatsReadout>()) r->refresh();
    }
  });
  GameObject& rate = button(e, &s, "rate-open", "RATE", {130, kTouchMin}, {0.5f, 0}, {-140, 50}, kGreyButton);
  onClick(rate, hud, &HUDController::ShowRatePromoText);
  GameObject& replay = button(e, &s, "replay", "REPLAY", {140, kTouchMin}, {0.5f, 0}, {0, 50}, kGreyButton);
  onClickFound(replay, e, &InstantReplay::play);
  GameObject& cheer = button(e, &s, "cheer", "\xE2\x98\x85", {130, kTouchMin}, {0.5f, 0}, {140, 50}, kGreenButton);
  onClick(cheer, hud, &HUDController::Shoot);
  return s;
}

}  // namespace

void buildWinnerScreens(World& e, GameObject& ui, HUDController& hud, ScoreReadout& readout) {
  hud.bullet = confettiTemplate();
  // The stats panel comes after the winner screens, so it is drawn over them.
  auto stats = std::make_shared<Ref<GameObject>>();
  const bool computer = state::HUDController::SetComputerAi;
  hud.TimeModeWhoIsWin = ref(winnerScreen(e, ui, hud, readout, "TimeModeWhoIsWin", "RED WINS!", palette::kRedCorner,
                                          stats, computer ? "THE CPU" : ""));
  hud.TimeModeWhoIsWinBlue = ref(winnerScreen(e, ui, hud, readout, "TimeModeWhoIsWinBlue", "BLUE WINS!",
                                              palette::kBlueCorner, stats, computer ? "THAT'S YOU!" : ""));
  hud.TimeModeWhoIsWinEqual =
      ref(winnerScreen(e, ui, hud, readout, "TimeModeWhoIsWinEqual", nullptr, Color::hex(0x8a6ad8), stats));
  // The timed result's title: its place on whichever winner screen shows is set by ResultLayout.
  GameObject& winner =
      label(e, &ui, "winner", "", {kResultPanelSize.x - 30, 80}, {0.5f, 0.5f}, {0, 0}, fitted(64, palette::kWhite));
  winner.add<WinnerText>();
  ResultLayout& layout = e.create("ResultLayout", &ui).add<ResultLayout>();
  layout.hud = Ref<HUDController>(&hud);
  layout.winnerLabel = ref(winner);
  *stats = ref(buildStatsPanel(e, ui));
  layout.statsPanel = *stats;
}

}  // namespace ka::content
