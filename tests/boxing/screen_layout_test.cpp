// Every screen of the match and the first scene at the sizes the game is played at, reached as a
// player reaches it, with the real engine headless: no achievement card covers a control that can
// be pressed or a label, no label runs into another label or a control, everything shown lies on
// the screen, and a winner screen leaves the winner in view. Texts are measured with the game's
// own font. From the trace's rectangles, in the player's units (the screen's pixel ratio): every
// shown control a finger can press is at least 48 a side, every shown text at least 12 high, and
// in an upright two-player match no other control stands on a punch pad. With $KA_SHOTS set, each
// case's picture is written there for looking at.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/trace.h"
#include "kit/game_test.h"
#include "kit/json.h"
#include "platform/engine/camera.h"
#include "platform/sdl/offscreen.h"
#include "platform/ui/ui.h"
#include "presentation/instant_replay.h"

namespace ka::test {
namespace {

struct Size {
  int w, h;
  float ratio;  ///< screen pixels per unit of the player's
};
// From the smallest screen held sideways to a phone's, either way round.
const Size kSizes[] = {{1280, 720, 1}, {800, 480, 1}, {2400, 1080, 2.625f}, {1080, 2400, 2.625f}};
constexpr double kTouchUnits = 48, kTextUnits = 12;

/// A screen as a player reaches it: a match of a mode (or the first scene, "menu") and the steps
/// that lead there, each one of: "card" (an award now; its card has come in), "card-up" (the
/// award of what came before, a first win say, has its card on the screen), "click NAME",
/// "slide" (a menu page slides in), "card-moves" (a card under what just opened moves clear),
/// "result R B" (a timed match ends with these points), "rounds red|blue" (a real-mode match is
/// won), "swap" (the fighters end up the wrong way round).
struct Screen {
  const char* name;
  const char* mode;
  int players;
  std::vector<std::string> steps;
  /// A winner screen: the winner must stay in view.
  std::optional<Side> winner;
};

// What a failing case prints of its parameters, in place of their bytes.
void PrintTo(const Screen& s, std::ostream* os) { *os << s.name; }
void PrintTo(const Size& s, std::ostream* os) { *os << s.w << "x" << s.h << "@" << s.ratio; }

bool overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
bool within(const GameObject* o, const GameObject* ancestor) {
  for (const GameObject* p = o; p; p = p->parent())
    if (p == ancestor) return true;
  return false;
}
std::string describe(const UiArea& a) {
  std::ostringstream s;
  s << a.object->name();
  if (const Label* l = a.object->get<Label>()) s << " \"" << l->text() << "\"";
  s << " [" << a.rect.x << "," << a.rect.y << " " << a.rect.w << "x" << a.rect.h << "]";
  return s.str();
}

class ScreenLayout : public GameTest, public ::testing::WithParamInterface<std::tuple<Screen, Size>> {
 protected:
  Size size() const { return std::get<1>(GetParam()); }

  /// A fresh device on a screen of the case's size starts the first scene, or a match as
  /// `--mode M --players N` does, and takes the screen's steps.
  void reach(const Screen& screen) {
    freshSave();
    state::resetGameState();
    boot(1, size().h);
    engine().setScreenSize(size().w, size().h);
    engine().setPixelRatio(size().ratio);
    if (std::string(screen.mode) != "menu") {
      app::LaunchOptions o;
      o.mode = screen.mode;
      o.players = screen.players;
      app::applyLaunch(o);
    }
    engine().loadSceneNow(std::string(screen.mode) == "menu" ? "MainMenu" : "Boxing");
    frame(30);
    for (const std::string& step : screen.steps) {
      take(step);
      if (HasFatalFailure()) return;
    }
  }

 private:
  /// Whether a control of this name is on the screen as a player sees it and can be pressed.
  bool shown(const std::string& control) {
    for (const UiArea& a : engine().ui().areas())
      if (a.kind == UiArea::Kind::Control && a.interactable && a.object->name() == control) return true;
    return false;
  }

  void take(const std::string& step) {
    std::istringstream in(step);
    std::string verb, a, b;
    in >> verb >> a >> b;
    if (verb == "click") {
      // A click on a control that is not up would pass unseen and leave the screen where it was.
      ASSERT_TRUE(shown(a)) << "step \"" << step << "\": no control " << a << " to click on the screen";
      click(a);
    } else if (verb == "slide") {
      frame(64);  // the page has slid in
    } else if (verb == "saved") {
      ASSERT_TRUE(runUntil([&] { return !the<InstantReplay>().saving(); }, 10));
    } else if (verb == "card-moves") {
      runSeconds(0.5);  // a card over what just opened has moved clear
    } else if (verb == "card") {
      book().AchSuperFast();
      runSeconds(0.5);
      ASSERT_FALSE(cards().empty()) << "step \"card\": no achievement card came in";
    } else if (verb == "card-up") {
      ASSERT_FALSE(cards().empty()) << "step \"card-up\": no achievement card is on the screen";
    } else if (verb == "result") {
      RedKickScore::score = std::stoi(a);
      BlueKickScore::score = std::stoi(b);
      the<TimerMode>().timer = 0.05f;
      ASSERT_TRUE(runUntil([&] { return hud().timedResultShown; }, 30));
      runSeconds(1.2);  // the camera has closed in
    } else if (verb == "rounds") {
      // The winner takes a second round.
      (a == "blue" ? RealModeTextBlue::score : RealModeTextRed::score) = 1;
      (a == "blue" ? RealMode::leftLifes : RealMode::rightLifes) = 0;
      ASSERT_TRUE(runUntil([&] { return hud().winMenuEnabled; }, 30));
      runSeconds(1.2);
    } else if (verb == "swap") {
      runSeconds(2.5);  // the round's announcement has gone
      for (const char* tag : {"Left", "Right"}) {
        Transform& t = engine().findWithTag(tag)->transform();
        t.setPosition(Vec2{t.position().x + (tag[0] == 'L' ? 20.0f : -20.0f), t.position().y});
      }
      runSeconds(0.5);
    } else {
      FAIL() << "unknown step \"" << step << "\"";
    }
  }

 protected:
  /// Draws the screen as it stands, writes the picture when asked to, and holds it to the rules.
  void check(const Screen& screen) {
    std::string error;
    auto canvas = sdl::OffscreenCanvas::create(size().w, size().h, &error);
    ASSERT_TRUE(canvas) << error;
    engine().render(canvas->painter());
    const std::string where =
        std::string(screen.name) + " at " + std::to_string(size().w) + "x" + std::to_string(size().h);
    if (const char* dir = std::getenv("KA_SHOTS"); dir && *dir) {
      std::filesystem::create_directories(dir);
      const std::string png = std::string(dir) + "/" + screen.name + "-" + std::to_string(size().w) + "x" +
                              std::to_string(size().h) + ".png";
      EXPECT_TRUE(canvas->savePng(png, &error)) << error;
    }
    const std::vector<UiArea> all = engine().ui().areas(&canvas->painter());
    checkOnScreen(all, where);
    checkCards(all, where);
    checkLabels(all, where);
    if (screen.winner) checkWinnerInView(*screen.winner, where);
    checkSizes(Json::parse(app::traceLine(engine(), {})), where);
  }

 private:
  static Rect rectOf(const Json& item) {
    const std::vector<Json>& r = item["rect"].items();
    return {float(r[0].number()), float(r[1].number()), float(r[2].number()), float(r[3].number())};
  }
  /// The floors of the player's units, from what the trace says of each shown control and label.
  void checkSizes(const Json& line, const std::string& where) {
    const double ratio = line["screen"]["pixelRatio"].number();
    EXPECT_FLOAT_EQ(ratio, size().ratio);
    std::vector<std::pair<std::string, Rect>> pads, others;
    for (const auto& [name, c] : line["controls"].members()) {
      if (!c["shown"].boolean() || !c.find("rect")) continue;
      const Rect r = rectOf(c);
      EXPECT_TRUE(r.w >= kTouchUnits * ratio - 0.5 && r.h >= kTouchUnits * ratio - 0.5)
          << name << " is " << r.w / ratio << " x " << r.h / ratio << " units on " << where;
      (name == "red-punch" || name == "blue-punch" ? pads : others).emplace_back(name, r);
    }
    for (const auto& [name, l] : line["labelLayout"].members()) {
      if (line["labels"][std::string_view(name)].string().empty()) continue;
      const double h = l["textHeight"].number();
      EXPECT_GE(h, kTextUnits * ratio - 0.05) << name << " \"" << line["labels"][std::string_view(name)].string()
                                              << "\" is " << h / ratio << " units high on " << where;
    }
    // Two players hold an upright phone from its ends: a control in either's half would be
    // pressed by a punch.
    if (size().h <= size().w || pads.size() < 2) return;
    for (const auto& [pad, p] : pads)
      for (const auto& [name, r] : others)
        if (overlap(p, r) && line["controls"][std::string_view(name)]["interactable"].boolean())
          ADD_FAILURE() << name << " stands on " << pad << " on " << where;
  }
  void checkOnScreen(const std::vector<UiArea>& all, const std::string& where) {
    for (const UiArea& a : all) {
      if (a.touchArea) continue;
      const Rect& r = a.rect;
      EXPECT_TRUE(r.x >= -1 && r.y >= -1 && r.x + r.w <= size().w + 1 && r.y + r.h <= size().h + 1)
          << describe(a) << " leaves the screen on " << where;
    }
  }
  /// Every notification's card face as drawn, found from the notifications themselves.
  std::vector<std::pair<const GameObject*, Rect>> cards() {
    std::vector<std::pair<const GameObject*, Rect>> out;
    for (AchNotification* n : notifications())
      engine().ui().forEachElement([&](const GameObject& o, Rect r, float) {
        if (o.name() == "achievement-card" && within(&o, &n->gameObject())) out.emplace_back(&n->gameObject(), r);
      });
    return out;
  }
  void checkCards(const std::vector<UiArea>& all, const std::string& where) {
    for (const auto& [card, face] : cards()) {
      for (const UiArea& a : all) {
        if (within(a.object, card) || a.touchArea) continue;
        const bool pressable = a.kind == UiArea::Kind::Control && a.interactable;
        if ((pressable || a.kind == UiArea::Kind::Label) && overlap(face, a.rect))
          ADD_FAILURE() << "the card covers " << describe(a) << " on " << where;
      }
    }
  }
  void checkLabels(const std::vector<UiArea>& all, const std::string& where) {
    for (size_t i = 0; i < all.size(); ++i) {
      const UiArea& l = all[i];
      if (l.kind != UiArea::Kind::Label) continue;
      for (size_t j = 0; j < all.size(); ++j) {
        const UiArea& o = all[j];
        if (j == i || o.touchArea || o.kind == UiArea::Kind::Card) continue;
        if (o.rect.w <= 0 || o.rect.h <= 0) continue;                                 // a key's, not on the screen
        if (o.kind == UiArea::Kind::Label && j < i) continue;                         // each pair once
        if (o.kind == UiArea::Kind::Control && within(l.object, o.object)) continue;  // its own caption
        if (overlap(l.rect, o.rect)) ADD_FAILURE() << describe(l) << " runs into " << describe(o) << " on " << where;
      }
    }
  }
  /// The winner's head and body, where the camera shows them, lie under no panel of the screen.
  void checkWinnerInView(Side winner, const std::string& where) {
    if (size().w < size().h) return;  // the portrait camera frames the fighters its own way
    const Camera* cam = engine().mainCamera();
    ASSERT_NE(cam, nullptr);
    const Vec2 c = cam->transform().position();
    const float k = size().h / (2 * cam->orthographicSize());
    engine().ui().forEachElement([&](const GameObject& o, Rect r, float) {
      const UiRect* u = o.get<UiRect>();
      if (!u->blocksInput()) return;
      for (GameObject* part : {&head(winner), &body(winner)}) {
        const Vec2 p = part->transform().position();
        const Vec2 at{size().w / 2 + (p.x - c.x) * k, size().h / 2 - (p.y - c.y) * k};
        if (r.contains(at))
          ADD_FAILURE() << "the winner's " << part->name() << " lies under " << o.name() << " on " << where;
      }
    });
  }
};

TEST_P(ScreenLayout, NoCardCoversAControlOrLabelAndNoLabelRunsIntoAnother) {
  const Screen& screen = std::get<0>(GetParam());
  reach(screen);
  if (HasFatalFailure()) return;
  check(screen);
}

const Side kRed = Side::Red, kBlue = Side::Blue;
const Screen kScreens[] = {
    {"crazy-play-card", "crazy", 1, {"card"}, {}},
    {"real-play-card", "real", 1, {"card"}, {}},
    {"kick-play-2p", "kick", 2, {}, {}},
    {"crazy-blue-wins-card", "crazy", 1, {"result 3 5", "card-up"}, kBlue},
    {"crazy-red-wins", "crazy", 2, {"result 12 9"}, kRed},
    {"kick-draw-card", "kick", 1, {"result 2 2", "card-up"}, {}},
    {"real-blue-wins-card", "real", 1, {"rounds blue", "card-up"}, kBlue},
    {"real-red-wins", "real", 2, {"rounds red"}, kRed},
    {"rate-prompt", "crazy", 2, {"result 1 4", "click rate-open"}, kBlue},
    {"crazy-pause-card", "crazy", 1, {"card", "click pause", "card-moves"}, {}},
    {"real-pause-card", "real", 1, {"card", "click pause", "card-moves"}, {}},
    {"match-stats", "real", 2, {"rounds red", "click stats"}, kRed},
    {"replay", "crazy", 2, {"result 12 9", "click replay"}, {}},
    {"replay-saving", "crazy", 2, {"result 12 9", "click replay", "click replay-save"}, {}},
    {"replay-saved-card",
     "crazy",
     1,
     {"result 3 5", "click replay", "click replay-save", "saved", "click replay-skip", "card-up"},
     kBlue},
    {"guide", "crazy", 2, {"click pause", "click info", "click guide"}, {}},
    {"info", "crazy", 1, {"click pause", "click info"}, {}},
    {"about", "crazy", 1, {"click pause", "click info", "click about"}, {}},
    {"referee-crazy", "crazy", 2, {"swap"}, {}},
    {"referee-real", "real", 1, {"swap"}, {}},
    {"crazy-play-1p", "crazy", 1, {}, {}},
    {"real-play-2p", "real", 2, {}, {}},
    {"menu-main-card", "menu", 1, {"card"}, {}},
    {"menu-game-select", "menu", 1, {"click play", "slide"}, {}},
    {"menu-settings", "menu", 1, {"click settings"}, {}},
    {"menu-achievements", "menu", 1, {"click achievements", "slide"}, {}},
    {"menu-mode-select-card", "menu", 1, {"click play", "click one-player", "slide", "card"}, {}},
    {"menu-character-select-card", "menu", 1, {"click play", "click one-player", "click real", "slide", "card"}, {}},
    {"menu-info-card", "menu", 1, {"click info", "card"}, {}},
};

std::string caseName(const ::testing::TestParamInfo<std::tuple<Screen, Size>>& info) {
  std::string name = std::get<0>(info.param).name;
  for (char& c : name)
    if (c == '-') c = '_';
  return name + "_" + std::to_string(std::get<1>(info.param).w) + "x" + std::to_string(std::get<1>(info.param).h);
}

INSTANTIATE_TEST_SUITE_P(EveryScreenAtEverySize, ScreenLayout,
                         ::testing::Combine(::testing::ValuesIn(kScreens), ::testing::ValuesIn(kSizes)), caseName);

}  // namespace
}  // namespace ka::test
