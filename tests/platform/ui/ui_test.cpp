// Routing of named controls, keys and pointers through the real interface toolkit.

#include <string>
#include <vector>

#include "kit/probe.h"
#include "platform/ui/ui.h"

namespace ka::test {
namespace {

using Lines = std::vector<std::string>;

class UiTest : public EngineTest {
 protected:
  UiTest() {
    engine.ui().setListener([this](const ControlEvent& e) {
      journal.add(std::string("listener.") + actionName(e.action) + "(" + e.control + ")");
    });
  }
  /// A 200 x 100 button: at the centre of a 1280 x 720 screen it covers 540..740 x 310..410.
  Button& button(const std::string& name, Vec2 offset = {}, GameObject* parent = nullptr) {
    GameObject& o = engine.create(name, parent);
    o.transform().setLocalPosition(offset);
    o.add<UiRect>(Vec2{200, 100});
    Button& b = o.add<Button>();
    b.onPress([this, name] { journal.add(name + ".press"); });
    b.onRelease([this, name] { journal.add(name + ".release"); });
    b.onClick([this, name] { journal.add(name + ".click"); });
    return b;
  }
  void named(ControlAction a, const std::string& control) { engine.ui().queue({a, control}); }
};

TEST_F(UiTest, NamedEventsReachTheControlInTheInputPhase) {
  Button& b = button("punch");
  named(ControlAction::Press, "punch");
  EXPECT_TRUE(journal.lines.empty()) << "queued until the input phase";
  frame(1);
  EXPECT_EQ(journal.lines, (Lines{"listener.press(punch)", "punch.press"}));
  EXPECT_TRUE(b.pressed());

  journal.clear();
  named(ControlAction::Release, "punch");
  frame(1);
  EXPECT_EQ(journal.lines, (Lines{"listener.release(punch)", "punch.release", "punch.click"}));
  EXPECT_FALSE(b.pressed());

  journal.clear();
  named(ControlAction::Click, "punch");
  named(ControlAction::Release, "punch");  // nothing is held any more
  named(ControlAction::Click, "nothing-by-that-name");
  frame(1);
  EXPECT_EQ(journal.lines,
            (Lines{"listener.press(punch)", "punch.press", "listener.release(punch)", "punch.release", "punch.click"}));
}

TEST_F(UiTest, BoundKeysPressTheFirstLiveInteractableControl) {
  Button& first = button("pause");
  button("resume", {0, 200});
  engine.ui().bindKey("Escape", "pause");
  engine.ui().bindKey("Escape", "resume");

  engine.ui().keyDown("Escape");
  engine.ui().keyDown("Escape");  // the key repeating while held
  engine.ui().keyDown("F12");     // bound to nothing
  frame(1);
  EXPECT_EQ(journal.lines, (Lines{"listener.press(pause)", "pause.press"}));
  engine.ui().keyUp("Escape");
  frame(1);
  EXPECT_EQ(journal.only("click"), Lines{"pause.click"});

  for (const char* how : {"hidden", "not interactable"}) {
    SCOPED_TRACE(how);
    if (std::string(how) == "hidden") {
      first.gameObject().setActive(false);
    } else {
      first.gameObject().setActive(true);
      first.setInteractable(false);
    }
    journal.clear();
    engine.ui().keyDown("Escape");
    engine.ui().keyUp("Escape");
    frame(1);
    EXPECT_EQ(journal.lines, (Lines{"listener.press(resume)", "resume.press", "listener.release(resume)",
                                    "resume.release", "resume.click"}));
  }
}

TEST_F(UiTest, PointersPressTheControlUnderThemByPixel) {
  button("fight");
  struct Case {
    Vec2 at;
    bool hit;
  } cases[] = {{{640, 360}, true},  {{540, 310}, true},  {{740, 410}, true}, {{539, 360}, false},
               {{741, 360}, false}, {{640, 309}, false}, {{640, 411}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
    journal.clear();
    engine.ui().pointerDown(-1, c.at);
    engine.ui().pointerUp(-1, c.at);
    frame(1);
    if (c.hit)
      EXPECT_EQ(journal.lines, (Lines{"listener.press(fight)", "fight.press", "listener.release(fight)",
                                      "fight.release", "fight.click"}));
    else
      EXPECT_TRUE(journal.lines.empty());
  }
}

// A finger that strays further than the slop (12 of the player's units) while it presses a
// control has dragged: it lets go without a click. The drag is told, from where it went down.
TEST_F(UiTest, APointerThatDragsLetsGoWithoutAClickAndItsDragIsTold) {
  button("card");
  engine.setPixelRatio(2);  // the slop is 24 pixels
  for (float stray : {10.0f, 40.0f}) {
    SCOPED_TRACE(stray);
    journal.clear();
    engine.ui().pointerDown(7, {640, 360});
    frame(1);
    engine.ui().pointerMove(7, {640, 360 - stray / 2});
    engine.ui().pointerMove(7, {640, 360 - stray});
    frame(1);
    ASSERT_EQ(engine.ui().drags().size(), 1u);
    EXPECT_EQ(engine.ui().drags()[0].start, (Vec2{640, 360}));
    EXPECT_EQ(engine.ui().drags()[0].moved, (Vec2{0, -stray}));
    engine.ui().pointerUp(7, {640, 360 - stray});
    frame(1);
    EXPECT_TRUE(engine.ui().drags().empty());
    EXPECT_EQ(journal.only("click").size(), stray < 24 ? 1u : 0u);
    EXPECT_EQ(journal.only("release").size(), 2u) << "a drag still lets go";
  }
  engine.ui().wheel(-2);
  frame(1);
  EXPECT_EQ(engine.ui().wheelSteps(), -2);
  frame(1);
  EXPECT_EQ(engine.ui().wheelSteps(), 0) << "one input phase's";
}

TEST_F(UiTest, EachPointerKeepsTheControlItWentDownOn) {
  Button& red = button("red-punch", {-300, 0});   // 240..440
  Button& blue = button("blue-punch", {300, 0});  // 840..1040
  engine.ui().pointerDown(1, {300, 360});
  engine.ui().pointerDown(2, {900, 360});
  frame(1);
  EXPECT_TRUE(red.pressed());
  EXPECT_TRUE(blue.pressed());

  journal.clear();
  engine.ui().pointerUp(1, {900, 360});  // lifted over the other button
  frame(1);
  EXPECT_EQ(journal.only("release"), (Lines{"listener.release(red-punch)", "red-punch.release"}));
  EXPECT_FALSE(red.pressed());
  EXPECT_TRUE(blue.pressed());

  journal.clear();
  engine.ui().pointerDown(3, {10, 10});  // on nothing
  engine.ui().pointerUp(3, {900, 360});
  engine.ui().pointerUp(2, {10, 10});
  frame(1);
  EXPECT_EQ(journal.only("press"), Lines{});
  EXPECT_EQ(journal.only("release"), (Lines{"listener.release(blue-punch)", "blue-punch.release"}));
  EXPECT_FALSE(blue.pressed());
}

TEST_F(UiTest, AControlThatIsNotInteractableRefusesPressesFromEveryDevice) {
  Button& b = button("rematch");
  b.setInteractable(false);
  engine.ui().bindKey("Return", "rematch");
  named(ControlAction::Press, "rematch");
  named(ControlAction::Click, "rematch");
  engine.ui().keyDown("Return");
  engine.ui().pointerDown(-1, {640, 360});
  frame(1);
  EXPECT_FALSE(b.pressed());
  named(ControlAction::Release, "rematch");
  engine.ui().keyUp("Return");
  engine.ui().pointerUp(-1, {640, 360});
  frame(1);
  EXPECT_TRUE(journal.lines.empty()) << testing::PrintToString(journal.lines);

  // Turned off while held: the release still arrives, the click does not.
  b.setInteractable(true);
  named(ControlAction::Press, "rematch");
  frame(1);
  b.setInteractable(false);
  named(ControlAction::Release, "rematch");
  frame(1);
  EXPECT_EQ(journal.lines,
            (Lines{"listener.press(rematch)", "rematch.press", "listener.release(rematch)", "rematch.release"}));
}

TEST_F(UiTest, HiddenControlsGetNothingAndANameGoesToTheShownOne) {
  GameObject& page = engine.create("page");
  button("menu", {}, &page);
  page.setActive(false);
  engine.ui().bindKey("M", "menu");
  named(ControlAction::Click, "menu");
  engine.ui().keyDown("M");
  engine.ui().keyUp("M");
  engine.ui().pointerDown(-1, {640, 360});
  engine.ui().pointerUp(-1, {640, 360});
  frame(1);
  EXPECT_TRUE(journal.lines.empty()) << testing::PrintToString(journal.lines);
  EXPECT_EQ(engine.ui().control("menu"), nullptr);
  EXPECT_EQ(engine.ui().controlAt({640, 360}), nullptr);

  // A second control of the same name, shown: everything goes to it.
  GameObject& other = engine.create("other");
  other.transform().setLocalPosition(Vec2{0, -200});
  other.add<UiRect>(Vec2{200, 100});
  Button& shown = engine.create("menu", &other).add<Button>();
  shown.gameObject().add<UiRect>(Vec2{200, 100});
  shown.onClick([this] { journal.add("shown-menu.click"); });
  named(ControlAction::Click, "menu");
  frame(1);
  EXPECT_EQ(engine.ui().control("menu"), &shown);
  EXPECT_EQ(journal.only("click"), Lines{"shown-menu.click"});
}

TEST_F(UiTest, APanelThatBlocksInputCoversTheControlsUnderIt) {
  button("play");
  GameObject& panel = engine.create("settings-panel");
  UiRect& r = panel.add<UiRect>(Vec2{400, 400});
  r.setSortOrder(1);
  r.setBlocksInput(true);
  engine.ui().pointerDown(-1, {640, 360});
  engine.ui().pointerUp(-1, {640, 360});
  frame(1);
  EXPECT_TRUE(journal.lines.empty());
  named(ControlAction::Click, "play");  // names are not pointers: the panel does not stop them
  frame(1);
  EXPECT_EQ(journal.only("click"), Lines{"play.click"});
}

TEST_F(UiTest, TheLayoutScalesWithTheScreenAndKeepsToItsAnchors) {
  Button& centre = button("fight");
  GameObject& corner = engine.create("pause");
  UiRect& cr = corner.add<UiRect>(Vec2{100, 50}, Vec2{1, 1});
  cr.setPivot({1, 1});
  corner.transform().setLocalPosition(Vec2{-10, -10});
  corner.add<Button>();
  const UiRect& rect = *centre.gameObject().get<UiRect>();

  struct Case {
    int w, h;
    Rect centre, corner;
  } cases[] = {
      {1280, 720, {540, 310, 200, 100}, {1170, 10, 100, 50}},
      {2560, 1440, {1080, 620, 400, 200}, {2340, 20, 200, 100}},
      {1920, 720, {860, 310, 200, 100}, {1810, 10, 100, 50}},  // wider: same size, corners kept
      // Upright, the reference screen turned: 1080 x 2400 is 720 x 1600 reference units at 1.5.
      {1080, 2400, {390, 1125, 300, 150}, {915, 15, 150, 75}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    engine.setScreenSize(c.w, c.h);
    for (auto [got, want] :
         {std::pair{rect.screenRect(c.w, c.h), c.centre}, std::pair{cr.screenRect(c.w, c.h), c.corner}}) {
      EXPECT_FLOAT_EQ(got.x, want.x);
      EXPECT_FLOAT_EQ(got.y, want.y);
      EXPECT_FLOAT_EQ(got.w, want.w);
      EXPECT_FLOAT_EQ(got.h, want.h);
    }
    EXPECT_EQ(engine.ui().controlAt({c.centre.x + 2, c.centre.y + 2}), &centre);
    EXPECT_EQ(engine.ui().controlAt({c.centre.x - 2, c.centre.y + 2}), nullptr);
    EXPECT_EQ(engine.ui().controlAt({c.corner.x + 2, c.corner.y + 2}), corner.get<Button>());
  }

  // And a pointer on the big screen presses it where it is drawn.
  engine.setScreenSize(2560, 1440);
  engine.ui().pointerDown(-1, {1085, 625});
  frame(1);
  EXPECT_TRUE(centre.pressed());
}

}  // namespace
}  // namespace ka::test

namespace ka::test {
namespace {

/// What a player sees of a screen: the areas of its labels and controls, and the room left clear.
class UiAreas : public EngineTest {
 protected:
  GameObject& element(const std::string& name, Vec2 size, Vec2 at = {}, GameObject* parent = nullptr) {
    GameObject& o = engine.create(name, parent);
    o.add<UiRect>(size);
    o.transform().setLocalPosition(at);
    return o;
  }
  std::vector<std::string> seen() {
    std::vector<std::string> out;
    for (const UiArea& a : engine.ui().areas()) out.push_back(a.object->name());
    return out;
  }
};

TEST_F(UiAreas, WhatLiesWhollyUnderALaterSolidPanelIsNotSeenWhatShowsAtItsSidesIs) {
  element("small", {100, 40}).add<Label>("AB");
  element("wide", {1000, 40}, {0, 100}).add<Label>("A LINE FAR WIDER THAN THE PANEL OVER IT");
  element("empty", {100, 40}, {0, -100}).add<Label>("");
  element("button", {100, 40}, {0, -50}).add<Button>();
  GameObject& panel = element("panel", {600, 400});
  panel.add<UiPanel>();
  panel.get<UiRect>()->setBlocksInput(true);
  element("on-panel", {100, 40}, {0, 150}, &panel).add<Label>("OK");
  frame(1);
  EXPECT_EQ(seen(), (std::vector<std::string>{"wide", "on-panel"}));
  // A see-through panel hides nothing.
  panel.get<UiRect>()->setTint(Color(1, 1, 1, 0.5f));
  EXPECT_EQ(seen(), (std::vector<std::string>{"small", "wide", "button", "on-panel"}));
}

TEST_F(UiAreas, AFittedTextShrinksToItsElementAndAScaledElementScalesWhatItHolds) {
  LabelStyle style;
  style.size = 40;
  style.outline = Color(0, 0, 0, 0);
  GameObject& loose = element("loose", {100, 50}, {0, 200});
  loose.add<Label>("WIDE TEXT", style);
  style.fit = true;
  GameObject& fitted = element("fitted", {100, 50}, {0, -200});
  fitted.add<Label>("WIDE TEXT", style);
  GameObject& card = element("card", {400, 100});
  card.transform().setLocalScale({0.5f, 0.5f, 1});
  GameObject& inner = element("inner", {200, 50}, {100, 0}, &card);
  inner.add<Label>("AB", LabelStyle{});
  frame(1);
  Rect looseText, fittedText, innerRect;
  for (const UiArea& a : engine.ui().areas()) {
    if (a.object == &loose) looseText = a.rect;
    if (a.object == &fitted) fittedText = a.rect;
    if (a.object == &inner) innerRect = a.rect;
  }
  EXPECT_GT(looseText.w, 100);
  EXPECT_NEAR(fittedText.w, 100, 0.5f);
  EXPECT_LT(fittedText.h, looseText.h);
  // Half the size, and half the offset from the card's middle (640, 360).
  const Rect r = inner.get<UiRect>()->screenRect(1280, 720);
  EXPECT_NEAR(r.w, 100, 0.01f);
  EXPECT_NEAR(r.center().x, 640 + 50, 0.01f);
  EXPECT_LT(innerRect.h, 0.8f * 40 * 0.5f + 5);
}

TEST_F(UiAreas, RoomIsClearOfPressableControlsAndLabelsButNotOfTouchAreasCardsOrItself) {
  GameObject& pad = element("pad", {1280, 720});
  pad.add<Button>().setTouchArea(true);
  GameObject& dead = element("dead", {100, 100}, {-400, 0});
  dead.add<Button>().setInteractable(false);
  element("live", {100, 100}, {400, 0}).add<Button>();
  element("tag", {200, 40}, {0, 200}).add<Label>("TAG");
  GameObject& card = element("card", {100, 100});
  card.get<UiRect>()->setFloating(true);
  element("on-card", {100, 40}, {0, 0}, &card).add<Label>("CARD");
  GameObject& figure = element("figure", {100, 100}, {0, -200});
  element("own", {100, 40}, {0, 0}, &figure).add<Label>("OWN");
  frame(1);
  const UiSystem& ui = engine.ui();
  EXPECT_TRUE(ui.clearOf({560, 300, 160, 120}, nullptr)) << "the pad and the card with its label";
  EXPECT_TRUE(ui.clearOf({560, 500, 160, 120}, &figure)) << "its own label";
  EXPECT_FALSE(ui.clearOf({560, 500, 160, 120}, nullptr));
  EXPECT_TRUE(ui.clearOf({190, 300, 100, 100}, nullptr)) << "a control that cannot be pressed";
  EXPECT_FALSE(ui.clearOf({990, 300, 100, 100}, nullptr));
  EXPECT_FALSE(ui.clearOf({600, 140, 100, 20}, nullptr));
  EXPECT_TRUE(ui.clearOf({600, 140, 100, 20}, nullptr, /*labels=*/false));
}

}  // namespace
}  // namespace ka::test
