// Every screen of the match and the first scene at the sizes the game is played at, reached as a
// player reaches it, with the real engine headless: no achievement card covers a control that can
// be pressed or a label, no label runs into another label or a control, everything shown lies on
// the screen, and a winner screen leaves the winner in view. Texts are measured with the game's
// own font. With $KA_SHOTS set, each case's picture is written there for looking at.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "kit/game_test.h"
#include "platform/camera.h"
#include "platform/sdl/offscreen.h"

namespace ka::test {
namespace {

struct Size {
  int w, h;
};
const Size kSizes[] = {{1280, 720}, {800, 480}, {2400, 1080}, {1080, 2400}};

class ScreenLayout;
struct Screen {
  const char* name;
  std::function<void(ScreenLayout&)> reach;
  /// A winner screen: the winner must stay in view.
  Side winner = Side::Red;
  bool hasWinner = false;
};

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
 public:
  using GameTest::click;
  using GameTest::runSeconds;
  Size size() const { return std::get<1>(GetParam()); }

  /// A fresh device starts a match as `--mode M --players N` does, on a screen of the case's size.
  void match(const std::string& mode, int players) {
    freshSave();
    state::resetGameState();
    boot(1, size().h);
    engine().setScreenSize(size().w, size().h);
    app::LaunchOptions o;
    o.mode = mode;
    o.players = players;
    app::applyLaunch(o);
    engine().loadSceneNow("Boxing");
    frame(30);
  }
  void menu(std::initializer_list<const char*> clicks) {
    freshSave();
    state::resetGameState();
    boot(1, size().h);
    engine().setScreenSize(size().w, size().h);
    engine().loadSceneNow("MainMenu");
    frame();
    for (const char* c : clicks) click(c);
    frame(64);  // the page has slid in
  }
  /// A timed match ends with these points; the camera has closed in on the result.
  void timedResult(int red, int blue) {
    RedKickScore::score = red;
    BlueKickScore::score = blue;
    the<TimerMode>().timer = 0.05f;
    ASSERT_TRUE(runUntil([&] { return hud().timedResultShown; }, 30));
    runSeconds(1.2);
  }
  /// A real-mode match ends: the winner takes a second round.
  void realResult(Side winner) {
    (winner == Side::Blue ? RealModeTextBlue::score : RealModeTextRed::score) = 1;
    (winner == Side::Blue ? RealMode::leftLifes : RealMode::rightLifes) = 0;
    ASSERT_TRUE(runUntil([&] { return hud().winMenuEnabled; }, 30));
    runSeconds(1.2);
  }
  /// An award now; its card has come in.
  void card() {
    book().AchSuperFast();
    runSeconds(0.5);
  }
  /// The fighters end up the wrong way round once the round's announcement has gone.
  void swapFighters() {
    runSeconds(2.5);
    for (const char* tag : {"Left", "Right"}) {
      Transform& t = engine().findWithTag(tag)->transform();
      t.setPosition(Vec2{t.position().x + (tag[0] == 'L' ? 20.0f : -20.0f), t.position().y});
    }
    runSeconds(0.5);
  }

  /// Draws the screen as it stands, writes the picture when asked to, and holds it to the rules.
  void check(const Screen& screen) {
    std::string error;
    auto canvas = sdl::OffscreenCanvas::create(size().w, size().h, &error);
    ASSERT_TRUE(canvas) << error;
    engine().render(canvas->painter());
    const std::string where = std::string(screen.name) + " at " + std::to_string(size().w) + "x" + std::to_string(size().h);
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
    if (screen.hasWinner) checkWinnerInView(screen.winner, where);
  }

 private:
  void checkOnScreen(const std::vector<UiArea>& all, const std::string& where) {
    for (const UiArea& a : all) {
      if (a.touchArea) continue;
      const Rect& r = a.rect;
      EXPECT_TRUE(r.x >= -1 && r.y >= -1 && r.x + r.w <= size().w + 1 && r.y + r.h <= size().h + 1)
          << describe(a) << " leaves the screen on " << where;
    }
  }
  void checkCards(const std::vector<UiArea>& all, const std::string& where) {
    for (const UiArea& c : all) {
      if (c.kind != UiArea::Kind::Card) continue;
      for (const UiArea& a : all) {
        if (a.card || a.touchArea) continue;
        const bool pressable = a.kind == UiArea::Kind::Control && a.interactable;
        if ((pressable || a.kind == UiArea::Kind::Label) && overlap(c.rect, a.rect))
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
        if (o.kind == UiArea::Kind::Label && j < i) continue;  // each pair once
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
        if (r.contains(at)) ADD_FAILURE() << "the winner's " << part->name() << " lies under " << o.name() << " on " << where;
      }
    });
  }
};

TEST_P(ScreenLayout, NoCardCoversAControlOrLabelAndNoLabelRunsIntoAnother) {
  const Screen& screen = std::get<0>(GetParam());
  screen.reach(*this);
  if (HasFatalFailure()) return;
  check(screen);
}

Screen winnerScreen(const char* name, std::function<void(ScreenLayout&)> reach, Side winner) {
  return {name, std::move(reach), winner, true};
}

const Screen kScreens[] = {
    {"crazy-play-card", [](ScreenLayout& t) { t.match("crazy", 1); t.card(); }},
    {"real-play-card", [](ScreenLayout& t) { t.match("real", 1); t.card(); }},
    {"kick-play-2p", [](ScreenLayout& t) { t.match("kick", 2); }},
    winnerScreen("crazy-blue-wins-card", [](ScreenLayout& t) { t.match("crazy", 1); t.timedResult(3, 5); }, Side::Blue),
    winnerScreen("crazy-red-wins", [](ScreenLayout& t) { t.match("crazy", 2); t.timedResult(12, 9); }, Side::Red),
    {"kick-draw-card", [](ScreenLayout& t) { t.match("kick", 1); t.timedResult(2, 2); }},
    winnerScreen("real-blue-wins-card", [](ScreenLayout& t) { t.match("real", 1); t.realResult(Side::Blue); }, Side::Blue),
    winnerScreen("real-red-wins", [](ScreenLayout& t) { t.match("real", 2); t.realResult(Side::Red); }, Side::Red),
    winnerScreen("rate-prompt", [](ScreenLayout& t) { t.match("crazy", 2); t.timedResult(1, 4); t.click("rate-open"); }, Side::Blue),
    {"crazy-pause-card", [](ScreenLayout& t) { t.match("crazy", 1); t.card(); t.click("pause"); t.runSeconds(0.5); }},
    {"real-pause-card", [](ScreenLayout& t) { t.match("real", 1); t.card(); t.click("pause"); t.runSeconds(0.5); }},
    {"info", [](ScreenLayout& t) { t.match("crazy", 1); t.click("pause"); t.click("info"); }},
    {"about", [](ScreenLayout& t) { t.match("crazy", 1); t.click("pause"); t.click("info"); t.click("about"); }},
    {"referee-crazy", [](ScreenLayout& t) { t.match("crazy", 2); t.swapFighters(); }},
    {"referee-real", [](ScreenLayout& t) { t.match("real", 1); t.swapFighters(); }},
    {"menu-main-card", [](ScreenLayout& t) { t.menu({}); t.card(); }},
    {"menu-mode-select-card", [](ScreenLayout& t) { t.menu({"play", "one-player"}); t.card(); }},
    {"menu-character-select-card", [](ScreenLayout& t) { t.menu({"play", "one-player", "real"}); t.card(); }},
    {"menu-info-card", [](ScreenLayout& t) { t.menu({"info"}); t.card(); }},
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
