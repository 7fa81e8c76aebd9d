#include "boxing/result_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "art/ui_kit.h"
#include "core/game_state.h"
#include "match/match_stats.h"
#include "platform/engine/world.h"
#include "platform/files/whole_number.h"
#include "platform/ui/ui.h"

namespace ka::content {

namespace {

/// Room between a winner screen and the screen's edge, in reference units.
constexpr float kEdge = 24;
/// The confetti starts this far above the winner's head, in world units.
constexpr float kOverHead = 1.5f;

struct Placement {
  Vec2 anchor, pivot, at;
  float scale = 1;  // about the pivot
};

/// `grow`: how much the column grows on an upright phone, about its foot. Upright the column
/// stands on the floor under the fighters, where a thumb reaches it, and the winner's face, which
/// the camera closes in on, stays in view above it.
Placement columnPlacement(bool left, bool wide, float grow) {
  if (!wide) return {{0.5f, 0}, {0.5f, 0}, {0, kEdge}, grow};
  return {{left ? 0.0f : 1.0f, 0.5f}, {left ? 0.0f : 1.0f, 0.5f}, {left ? kEdge : -kEdge, 0}};
}

// A null object or one without a UiRect is left alone, so callers pass unresolved references
// straight in.
void apply(GameObject* o, const Placement& p) {
  if (!o) return;
  UiRect* r = o->get<UiRect>();
  if (!r) return;
  r->setAnchor(p.anchor);
  r->setPivot(p.pivot);
  o->transform().setLocalPosition(p.at);
  o->transform().setLocalScale(Vec3{p.scale, p.scale, 1});
}

void setText(const Ref<GameObject>& o, const std::string& text) {
  if (GameObject* g = o.get())
    if (Label* l = g->get<Label>()) l->setText(text);
}

std::string pair(int red, int blue) {
  return std::to_string(std::max(red, 0)) + " : " + std::to_string(std::max(blue, 0));
}

}  // namespace

void ResultLayout::onFrame() {
  HUDController* h = hud.get();
  if (!h) return;
  const bool wide = engine().screenWidth() >= engine().screenHeight();
  // Less than the panels in the middle: the camera's close-up of the winner comes up to just
  // under the column.
  const float grow = uprightGrowth(engine(), kResultPanelSize.x, 1.0f);
  // The red winner's screen stands on the right, over the loser; blue's and the draw's on the left.
  const Placement red = columnPlacement(false, wide, grow), left = columnPlacement(true, wide, grow);
  apply(h->TimeModeWhoIsWin.get(), red);
  apply(h->TimeModeWhoIsWinBlue.get(), left);
  apply(h->TimeModeWhoIsWinEqual.get(), left);
  const GameObject* shown = nullptr;
  for (const Ref<GameObject>* s : {&h->TimeModeWhoIsWin, &h->TimeModeWhoIsWinBlue, &h->TimeModeWhoIsWinEqual})
    if (s->get() && (*s)->live()) shown = s->get();
  const Placement at = shown == h->TimeModeWhoIsWin.get() ? red : left;
  if (GameObject* title = winnerLabel.get()) {
    // The title's middle: the screen's top middle, less the drop.
    const Vec2 topMiddle =
        at.at + Vec2{(0.5f - at.pivot.x) * kResultPanelSize.x, (1 - at.pivot.y) * kResultPanelSize.y} * at.scale;
    apply(title, {at.anchor, {0.5f, 0.5f}, topMiddle - Vec2{0, kResultTitleDrop * at.scale}, at.scale});
    if (UiRect* r = title->get<UiRect>()) r->setTint(Color(1, 1, 1, shown ? 1.0f : 0.0f));
  }
  if (shown) apply(h->RatePromoText.get(), at);
  if (shown) apply(statsPanel.get(), at);
  aimConfetti(*h, shown);
}

void ResultLayout::aimConfetti(const HUDController& h, const GameObject* shown) {
  GameObject* at = h.bulletPosition.get();
  if (!at || !shown) return;
  const GameObject* red = heads_.in(engine(), Side::Red);
  const GameObject* blue = heads_.in(engine(), Side::Blue);
  if (!red || !blue) return;
  const Vec2 r = red->transform().position(), b = blue->transform().position();
  Vec2 p = (r + b) * 0.5f;
  if (shown == h.TimeModeWhoIsWin.get()) p = r;
  if (shown == h.TimeModeWhoIsWinBlue.get()) p = b;
  at->transform().setPosition(p + Vec2{0, kOverHead});
}

void ScoreReadout::onStart() { clock_ = Ref<TimerMode>(engine().find<TimerMode>()); }

void ScoreReadout::onFrame() {
  const bool timed = state::ads::crazyMode;
  const int red = timed ? state::RedKickScore::score : state::RealModeTextRed::score;
  const int blue = timed ? state::BlueKickScore::score : state::RealModeTextBlue::score;
  // The labels change a few times a match: written again only when a figure they show does.
  const TimerMode* clock = clock_.get();
  const long long clockOrRound =
      timed ? (clock ? wholeValue(std::max(0.0f, clock->timer)) : kNoClock) : state::RoundText::roundCounter;
  const int leftLives = timed ? 0 : state::RealMode::leftLifes;
  const int rightLives = timed ? 0 : state::RealMode::rightLifes;
  const Shown now{timed, red, blue, clockOrRound, leftLives, rightLives};
  if (written_ && now == shown_) return;
  written_ = true;
  shown_ = now;
  for (const Final& f : finalScores) {
    setText(f.score, pair(red, blue));
    setText(f.caption, timed ? "POINTS" : "ROUNDS");
  }
  if (timed) {
    setText(pauseClock, clock ? "TIME " + wholeNumber(std::max(0.0f, clock->timer)) : "");
    setText(pauseScore, "POINTS " + pair(red, blue));
    setText(pauseLives, "");
  } else {
    setText(pauseClock, "ROUND " + std::to_string(state::RoundText::roundCounter));
    setText(pauseScore, "ROUNDS " + pair(red, blue));
    setText(pauseLives, "LIVES " + pair(state::RealMode::leftLifes, state::RealMode::rightLifes));
  }
}

}  // namespace ka::content

namespace ka::content {

namespace {

std::string seconds(double s) {
  char text[16];
  std::snprintf(text, sizeof text, "%.1f s", s);
  return text;
}

}  // namespace

void StatsReadout::refresh() {
  const MatchStats::Count& m = MatchStats::match();
  for (size_t i = 0; i < rows.size() && i < 5; ++i)
    for (Side s : {Side::Red, Side::Blue}) {
      const MatchStats::Sided& x = m.of(s);
      std::string text;
      switch (i) {
        case 0: text = std::to_string(x.punches); break;
        case 1: text = std::to_string(x.hits); break;
        case 2: text = std::to_string(int(std::lround(100 * x.accuracy()))) + "%"; break;
        case 3: text = std::to_string(x.longestRun); break;
        default: text = seconds(x.secondsDown); break;
      }
      setText(s == Side::Red ? rows[i].red : rows[i].blue, text);
    }
  const auto& rounds = MatchStats::rounds();
  for (size_t r = 0; r < roundLines.size(); ++r) {
    const bool shown = !state::ads::crazyMode && r < rounds.size();
    std::string text;
    if (shown) {
      // Appended in place: GCC 12 at -O2 reads "literal" + std::string&& as an overlapping copy and
      // warns (-Wrestrict), falsely.
      text = "R";
      text += std::to_string(r + 1);
      text += "  HITS ";
      text += pair(rounds[r].of(Side::Red).hits, rounds[r].of(Side::Blue).hits);
      text += "  PUNCHES ";
      text += pair(rounds[r].of(Side::Red).punches, rounds[r].of(Side::Blue).punches);
    }
    setText(roundLines[r], text);
  }
}

}  // namespace ka::content
