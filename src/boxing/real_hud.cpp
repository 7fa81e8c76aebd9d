// Real mode: the lives, the round wins, the round labels and the stamina bars.

#include "boxing/screen.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "art/sounds.h"
#include "control/tiredness_bar.h"
#include "match/real_mode.h"
#include "platform/engine/anim.h"
#include "platform/engine/sound.h"
#include "platform/engine/world.h"
#include "platform/ui/ui.h"

namespace ka::content {

namespace {

using palette::kInk;

/// A life icon: a small heart in the corner's colour.
GameObject& lifeIcon(World& e, GameObject* parent, const char* name, Vec2 anchor, Vec2 at, Color c) {
  GameObject& o = element(e, parent, name, {44, 40}, anchor, at);
  o.add<UiShape>([c](Painter& p, Rect r, float s, Color tint) {
    const Vec2 m = r.center();
    const float k = r.w / 2;
    std::vector<Vec2> heart;
    for (int i = 0; i < 32; ++i) {
      const float t = float(i) / 32 * 2 * kPi;
      heart.push_back(
          {m.x + k * 0.06f * 16 * std::pow(std::sin(t), 3.0f),
           m.y - k * 0.06f * (13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t))});
    }
    paint::polygonGradient(p, heart, c.shade(0.35f) * tint, c.shade(-0.25f) * tint);
    paint::outline(p, heart, 2.5f * s, kInk * tint);
  });
  return o;
}

/// Shows what its object holds exactly while another object is shown; the object's own
/// behaviours keep running.
class ShownWith : public Behaviour {
 public:
  explicit ShownWith(Ref<GameObject> other) : other_(std::move(other)) {}
  void onFrame() override {
    const bool on = other_ && other_->live();
    for (GameObject* c : gameObject().children())
      if (c->activeSelf() != on) c->setActive(on);
  }

 private:
  Ref<GameObject> other_;
};

/// A stamina bar: a dark frame with the bar inside, growing from the fighter's own edge as the
/// fighter tires (and reddening), so its caption says what it shows. Its look is shown only with
/// the real-mode group (not over the pause panel or a result), while the bar itself keeps working.
GameObject& staminaBar(World& e, GameObject* parent, const char* name, Side side, const Ref<GameObject>& realUi) {
  const bool left = side == Side::Red;
  GameObject& holder = element(e, parent, name, {380, 30}, {left ? 0.0f : 1.0f, 1}, {left ? 250.0f : -250.0f, -112});
  // Upright, the two bars share the row under the hearts.
  placeUpright(e, holder, {{300, 30}, {left ? 0.0f : 1.0f, 1}, {left ? 180.0f : -180.0f, -136}});
  GameObject& frame = stretch(element(e, &holder, std::string(name) + "-look", {0, 0}, {0.5f, 0.5f}, {0, 0}));
  frame.add<UiPanel>(PanelStyle{Color::hex(0x1b1f2e), Color::hex(0x2c3246), 12, kInk, 3});
  GameObject& bar = element(e, &frame, "tirednessBar", {-8, -8}, {0.5f, 0.5f}, {0, 0});
  UiRect& r = *bar.get<UiRect>();
  r.setAnchors({0, 0}, {1, 1});
  r.setPivot({left ? 0.0f : 1.0f, 0.5f});
  r.setTint(Color::bytes(0, 255, 0));
  bar.transform().setLocalPosition(Vec2{left ? 4.0f : -4.0f, 0});
  bar.transform().setLocalScale({0, 1, 1});
  bar.add<UiPanel>(PanelStyle{Color(1, 1, 1, 1), Color(0.8f, 0.8f, 0.8f, 1), 9});
  holder.add<SoundEmitter>(sounds::exhausted()).setPan(sidePan(side));
  StaminaBar& b = left ? static_cast<StaminaBar&>(holder.add<TirednessBarLeft>())
                       : static_cast<StaminaBar&>(holder.add<TirednessBarRight>());
  b.tirednessBar = ref(bar);
  holder.add<ShownWith>(realUi);
  LabelStyle tag = big(22, palette::kText, left ? TextAlign::Left : TextAlign::Right);
  label(e, &frame, left ? "red-tiredness" : "blue-tiredness", "TIREDNESS", {200, 26}, {left ? 0.0f : 1.0f, 0},
        {left ? 100.0f : -100.0f, -18}, tag);
  // After the caption's word, the side's mark.
  sideMark(e, &frame, side, 20, {left ? 0.0f : 1.0f, 0}, {left ? 148.0f : -148.0f, -18});
  return holder;
}

/// When a round is won (and the match goes on), who won it and with how many lives, for the two
/// seconds before the next round: "ROUND 1 — BLUE" and the winner's hearts left.
class RoundResult : public Behaviour {
 public:
  Ref<GameObject> line, lives;
  void onStart() override {
    red_ = state::RealModeTextRed::score;
    blue_ = state::RealModeTextBlue::score;
    show(false);
  }
  void onFrame() override {
    const int red = state::RealModeTextRed::score, blue = state::RealModeTextBlue::score;
    if (red == red_ && blue == blue_) return;
    const bool blueWon = blue > blue_;
    red_ = red;
    blue_ = blue;
    if (red >= 2 || blue >= 2) return show(false);  // the winner screen says it
    const bool computer = state::HUDController::SetComputerAi;
    const char* who = blueWon ? (computer ? "YOU" : "BLUE") : (computer ? "CPU" : "RED");
    std::string text = "ROUND ";  // appended in place, as GCC 12 at -O2 would warn falsely otherwise
    text += std::to_string(red + blue);
    text += " \xE2\x80\x94 ";
    text += who;
    setText(line, text);
    const int left = blueWon ? state::RealMode::rightLifes : state::RealMode::leftLifes;
    std::string hearts;
    for (int i = 0; i < left; ++i) hearts += i ? " \xE2\x99\xA5" : "\xE2\x99\xA5";
    setText(lives, left > 0 ? hearts + (left == 1 ? " LIFE LEFT" : " LIVES LEFT") : "");
    if (GameObject* l = lives.get())
      if (Label* t = l->get<Label>()) t->style().color = palette::corner(blueWon ? Side::Blue : Side::Red).shade(0.35f);
    show(true);
  }

 private:
  static void setText(const Ref<GameObject>& o, const std::string& text) {
    if (GameObject* g = o.get())
      if (Label* l = g->get<Label>()) l->setText(text);
  }
  void show(bool on) {
    for (const Ref<GameObject>* o : {&line, &lives})
      if (GameObject* g = o->get()) g->setActive(on);
  }
  int red_ = 0, blue_ = 0;
};

void buildRoundResult(World& e, GameObject& realUi) {
  LabelStyle big1 = big(96, palette::kWhite);
  big1.fit = true;
  GameObject& line = label(e, &realUi, "round-result", "", {900, 120}, {0.5f, 0.5f}, {0, 60}, big1);
  placeUpright(e, line, {{680, 110}, {0.5f, 0.5f}, {0, 260}});
  LabelStyle small = big(44, palette::kWhite);
  small.fit = true;
  GameObject& lives = label(e, &realUi, "round-result-lives", "", {700, 60}, {0.5f, 0.5f}, {0, -30}, small);
  placeUpright(e, lives, {{680, 60}, {0.5f, 0.5f}, {0, 170}});
  RoundResult& r = e.create("RoundResult", &realUi).add<RoundResult>();
  r.line = ref(line);
  r.lives = ref(lives);
}

}  // namespace

void buildRealHud(World& e, GameObject& ui, HUDController& hud) {
  GameObject& realUi = group(e, &ui, "RealModeUI");
  hud.RealModeUI = ref(realUi);
  RealMode& lives = e.create("RealMode", &realUi).add<RealMode>();
  lives.leftLifeOne = ref(lifeIcon(e, &realUi, "red-life-1", {0, 1}, {60, -56}, palette::kRedCorner));
  lives.leftLifeTwo = ref(lifeIcon(e, &realUi, "red-life-2", {0, 1}, {112, -56}, palette::kRedCorner));
  lives.leftLifeThree = ref(lifeIcon(e, &realUi, "red-life-3", {0, 1}, {164, -56}, palette::kRedCorner));
  lives.rightLifeOne = ref(lifeIcon(e, &realUi, "blue-life-1", {1, 1}, {-60, -56}, palette::kBlueCorner));
  lives.rightLifeTwo = ref(lifeIcon(e, &realUi, "blue-life-2", {1, 1}, {-112, -56}, palette::kBlueCorner));
  lives.rightLifeThree = ref(lifeIcon(e, &realUi, "blue-life-3", {1, 1}, {-164, -56}, palette::kBlueCorner));
  GameObject& redRounds =
      label(e, &realUi, "red-rounds", "0", {90, 80}, {0, 1}, {240, -42}, big(64, palette::kRedCorner.shade(0.25f)));
  redRounds.add<RealModeTextRed>();
  placeUpright(e, redRounds, {{70, 80}, {0, 1}, {228, -50}});
  GameObject& blueRounds =
      label(e, &realUi, "blue-rounds", "0", {90, 80}, {1, 1}, {-240, -42}, big(64, palette::kBlueCorner.shade(0.3f)));
  blueRounds.add<RealModeTextBlue>();
  placeUpright(e, blueRounds, {{70, 80}, {1, 1}, {-228, -50}});
  // Each round-wins figure says what it counts, between it and its side's stamina bar.
  for (bool red : {true, false}) {
    GameObject& caption = label(e, &realUi, red ? "red-rounds-caption" : "blue-rounds-caption", "ROUNDS", {110, 26},
                                {red ? 0.0f : 1.0f, 1}, {red ? 240.0f : -240.0f, -86}, big(22, palette::kText));
    placeUpright(e, caption, {{110, 26}, {red ? 0.0f : 1.0f, 1}, {red ? 228.0f : -228.0f, -94}});
    sideMark(e, &caption, red ? Side::Red : Side::Blue, 18, {0.5f, 0.5f}, {red ? -64.0f : 64.0f, 0});
  }
  buildRoundResult(e, realUi);
  GameObject& round = label(e, &realUi, "round", "", {360, 60}, {0.5f, 1}, {0, -58}, big(44, palette::kWhite));
  placeUpright(e, round, {{200, 60}, {0.5f, 1}, {0, -58}});
  round.add<RoundText>();
  // The big announcement in the middle of the screen fades after a moment.
  LabelStyle announce = big(130, palette::kHeading);
  announce.fit = true;
  GameObject& round2 = label(e, &realUi, "round2", "", {900, 160}, {0.5f, 0.5f}, {0, 0}, announce);
  placeUpright(e, round2, {{680, 160}, {0.5f, 0.5f}, {0, 200}});
  round2.add<RoundText2>();
  round2.add<Animator>([](Animator& a, float) {
    const float alpha = std::clamp(2.2f - a.time(), 0.0f, 1.0f);
    if (UiRect* r = a.gameObject().get<UiRect>()) r->setTint(Color(1, 1, 1, alpha));
  });
  // The bars stand under the match canvas itself: the set-up shows and hides them for the mode.
  hud.TirednessBarLeft = ref(staminaBar(e, &ui, "TirednessBarLeft", Side::Red, hud.RealModeUI));
  hud.TirednessBarRight = ref(staminaBar(e, &ui, "TirednessBarRight", Side::Blue, hud.RealModeUI));
}

}  // namespace ka::content
