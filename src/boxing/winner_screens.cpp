// The winner screens: who won, how, and the ways on (rematch, menu, a cheer of confetti, rating),
// and the result label of timed matches, which must run while the result is due (after the clock,
// before the winner screen shows).

#include "boxing/screen.h"

#include "core/game_state.h"
#include "match/timer_mode.h"
#include "platform/world.h"
#include "platform/particles.h"
#include "presentation/destroy_boom.h"

namespace ka::content {

/// Confetti for a winner: a burst of particles that removes itself when done.
Template confettiTemplate() {
  return [](World& e) -> GameObject& {
    GameObject& o = e.create("bullet");
    ParticleDef d;
    d.count = 60;
    d.lifetime = 2.2f;
    d.speedMin = 8;
    d.speedMax = 22;
    d.direction = -90;
    d.spreadDegrees = 120;
    d.gravity = {0, -12};
    d.sizeStart = 0.5f;
    d.sizeEnd = 0.3f;
    d.colorStart = Color::hex(0xffd54a);
    d.colorEnd = Color::hex(0x2f6fe0, 0.6f);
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

/// A winner screen: its title, the result labels, and the ways on.
GameObject& winnerScreen(World& e, GameObject& ui, HUDController& hud, const char* name, const char* title, Color c,
                         bool draw) {
  GameObject& s = panel(e, &ui, name, {720, 380}, {0, 40}, c.shade(0.15f).withAlpha(0.97f), c.shade(-0.45f).withAlpha(0.97f));
  if (!draw) {
    label(e, &s, std::string(name) + "-title", title, {680, 110}, {0.5f, 1}, {0, -80}, big(84, palette::kWhite))
        .add<ModeOnly>(true);
    GameObject& f = label(e, &s, "fatality", "", {680, 50}, {0.5f, 1}, {0, -160}, big(36, palette::kHeading));
    f.add<FatalityScreenText>();
    f.add<ModeOnly>(false);
  }
  GameObject& again = button(e, &s, "rematch", "REMATCH", {250, 90}, {0.5f, 0}, {-140, 80}, kGoldButton);
  onClick(again, hud, &HUDController::RematchLevel);
  GameObject& menu = button(e, &s, "menu", "MENU", {250, 90}, {0.5f, 0}, {140, 80}, kGreyButton);
  onClick(menu, hud, &HUDController::LoadLevel);
  GameObject& cheer = button(e, &s, "cheer", "\xE2\x98\x85", {76, 76}, {1, 1}, {-54, -54}, kGreenButton);
  onClick(cheer, hud, &HUDController::Shoot);
  GameObject& rate = button(e, &s, "rate-open", "RATE", {120, 60}, {0, 1}, {80, -46}, kGreyButton);
  onClick(rate, hud, &HUDController::ShowRatePromoText);
  return s;
}

}  // namespace

void buildWinnerScreens(World& e, GameObject& ui, HUDController& hud) {
  hud.bullet = confettiTemplate();
  hud.TimeModeWhoIsWin = ref(winnerScreen(e, ui, hud, "TimeModeWhoIsWin", "RED WINS!", palette::kRedCorner, false));
  hud.TimeModeWhoIsWinBlue = ref(winnerScreen(e, ui, hud, "TimeModeWhoIsWinBlue", "BLUE WINS!", palette::kBlueCorner, false));
  hud.TimeModeWhoIsWinEqual =
      ref(winnerScreen(e, ui, hud, "TimeModeWhoIsWinEqual", "DRAW", Color::hex(0x8a6ad8), true));
  // Where the winner screens' titles stand.
  label(e, &ui, "winner", "", {700, 110}, {0.5f, 0.5f}, {0, 150}, big(84, palette::kWhite)).add<WinnerText>();
}

}  // namespace ka::content
