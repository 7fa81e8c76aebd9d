// The character choice: stepping through the six characters with wrap-around on either side,
// the previews against the fighters the match spawns for the same ids, the way to a match, and
// the page's fit on screens of every shape.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "kit/game_test.h"
#include "kit/param_names.h"
#include "menus/character_select_menu.h"
#include "platform/engine/camera.h"
#include "platform/engine/shape.h"
#include "platform/physics/physics.h"
#include "platform/ui/ui.h"
#include "rigs/previews.h"
namespace ka::test {
namespace {

using content::Character;
using content::characterName;
using content::charactersById;

/// What a player tells a fighter or a preview by: its name and the colours of its head.
struct Looks {
  std::string name;
  std::vector<uint32_t> head;
  bool operator==(const Looks&) const = default;
};

uint32_t packed(Color c) {
  auto byte = [](float v) { return uint32_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  return byte(c.r) << 24 | byte(c.g) << 16 | byte(c.b) << 8 | byte(c.a);
}

Looks looksOf(const GameObject& root) {
  Looks l{root.name(), {}};
  for (const GameObject* part : root.children())
    if (part->name() == "head")
      for (const ShapePart& p : part->get<Shape>()->parts()) l.head.push_back(packed(p.fill));
  return l;
}

class CharacterSelect : public GameTest {
 protected:
  /// The menu as a player reaches the character page: the previews stand from that frame on.
  /// The page of a fresh run (a run keeps the last choice across menu loads).
  void toPage(const char* players = "one-player", const char* mode = "crazy") {
    state::resetGameState();
    launch();
    for (const char* name : {"play", players, mode}) click(name);
  }
  CharacterSelectMenu& choice() { return the<CharacterSelectMenu>(); }
  /// The preview on show for a corner, by its name; "" when none stands.
  std::string preview(Side s) {
    GameObject* p = engine().findWithTag(s == Side::Red ? "Left" : "Right");
    return p ? p->name() : "";
  }
  static std::string previewOf(Side s, int id) {
    return std::string(s == Side::Red ? "red-" : "blue-") + characterName(charactersById(s)[size_t(id - 1)]);
  }
  int& idOf(Side s) { return s == Side::Red ? choice().leftId : choice().rightId; }
  static int chosen(Side s) {
    return s == Side::Red ? HUDController::LeftCharacterId : HUDController::RightCharacterId;
  }
  void step(Side s, bool up) {
    CharacterSelectMenu& m = choice();
    if (s == Side::Red)
      up ? m.LeftUp() : m.LeftDown();
    else
      up ? m.RightUp() : m.RightDown();
  }
  static std::string arrow(Side s, bool up) {
    return std::string(s == Side::Red ? "left" : "right") + (up ? "-up" : "-down");
  }
};

TEST_F(CharacterSelect, TheArrowsStepThroughTheSixAndWrapOneFrameAfterPassingAnEnd) {
  for (Side s : {Side::Red, Side::Blue}) {
    SCOPED_TRACE(s == Side::Red ? "red" : "blue");
    toPage();
    ASSERT_EQ(preview(s), previewOf(s, 1));
    // Up: each step shows its character at once, up to 6.
    for (int id = 2; id <= 6; ++id) {
      step(s, true);
      EXPECT_EQ(idOf(s), id);
      EXPECT_EQ(preview(s), previewOf(s, id));
    }
    // Past 6 the old preview stays until the next frame wraps the id round to 1.
    step(s, true);
    EXPECT_EQ(idOf(s), 7);
    EXPECT_EQ(preview(s), previewOf(s, 6));
    frame();
    EXPECT_EQ(preview(s), previewOf(s, 1));
    EXPECT_EQ(idOf(s), 1);
    EXPECT_EQ(chosen(s), 7) << "the match reads the id before it wraps, for one frame";
    frame();
    EXPECT_EQ(chosen(s), 1);
    // Down from 1: the same the other way round, to 6.
    step(s, false);
    EXPECT_EQ(idOf(s), 0);
    EXPECT_EQ(preview(s), previewOf(s, 1));
    frame();
    EXPECT_EQ(preview(s), previewOf(s, 6));
    EXPECT_EQ(chosen(s), 0);
    frame();
    EXPECT_EQ(chosen(s), 6);
    // The other corner never moved.
    const Side other = s == Side::Red ? Side::Blue : Side::Red;
    EXPECT_EQ(preview(other), previewOf(other, 1));
    EXPECT_EQ(chosen(other), 1);
  }
}

TEST_F(CharacterSelect, AClickChangesIdPreviewAndNameAtOnceAndTheSidesAreIndependent) {
  toPage();
  click("left-up");
  EXPECT_EQ(choice().leftId, 2);
  EXPECT_EQ(preview(Side::Red), previewOf(Side::Red, 2));
  EXPECT_EQ(HUDController::LeftCharacterId, 2);
  EXPECT_EQ(label("left-name"), characterName(charactersById(Side::Red)[1]));
  click("right-up");
  // Both corners on id 2: two previews, each of its own corner's character 2.
  EXPECT_EQ(choice().rightId, 2);
  EXPECT_EQ(preview(Side::Red), previewOf(Side::Red, 2));
  EXPECT_EQ(preview(Side::Blue), previewOf(Side::Blue, 2));
  EXPECT_EQ(label("right-name"), characterName(charactersById(Side::Blue)[1]));
  for (const char* tag : {"Left", "Right"}) {
    int live = 0;
    for (const auto& o : engine().objects()) live += o->live() && o->tag() == tag;
    EXPECT_EQ(live, 1) << tag;
  }
}

TEST_F(CharacterSelect, ManyClicksInOneFrameStillWrapAsStepped) {
  struct Case {
    Side side;
    bool up;
    int from, clicks, held, shown;  // held: what the match reads for one frame; shown: after the wrap
  } cases[] = {
      {Side::Red, true, 5, 3, 8, 1},    // 6, then 7 and 8 change nothing: 8 wraps to 1
      {Side::Red, false, 2, 4, -2, 6},  // 1, then 0, -1, -2: wraps to 6
      {Side::Blue, true, 6, 2, 8, 1},
      {Side::Blue, false, 1, 1, 0, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(arrow(c.side, c.up) + " from " + std::to_string(c.from));
    toPage();
    idOf(c.side) = c.from;
    frame();
    for (int i = 0; i < c.clicks; ++i) engine().ui().queue({ControlAction::Click, arrow(c.side, c.up)});
    frame();
    EXPECT_EQ(chosen(c.side), c.held);
    EXPECT_EQ(idOf(c.side), c.shown);
    EXPECT_EQ(preview(c.side), previewOf(c.side, c.shown));
    frame();
    EXPECT_EQ(chosen(c.side), c.shown);
  }
}

TEST_F(CharacterSelect, EachPreviewIsTheCharacterTheMatchSpawnsForItsId) {
  // The match first, id by id: the fighters it spawns.
  std::vector<Looks> red, blue;
  for (int id = 1; id <= 6; ++id) {
    state::resetGameState();
    presetMatch();
    HUDController::LeftCharacterId = id;
    HUDController::RightCharacterId = id;
    startMatch();
    ASSERT_NE(fighter(Side::Red), nullptr);
    ASSERT_NE(fighter(Side::Blue), nullptr);
    red.push_back(looksOf(*fighter(Side::Red)));
    blue.push_back(looksOf(*fighter(Side::Blue)));
  }
  state::resetGameState();
  toPage("two-player");
  for (int id = 1; id <= 6; ++id) {
    SCOPED_TRACE("id " + std::to_string(id));
    EXPECT_EQ(looksOf(*engine().findWithTag("Left")), red[size_t(id - 1)]);
    EXPECT_EQ(looksOf(*engine().findWithTag("Right")), blue[size_t(id - 1)]);
    // The names under the previews are the fighters' own.
    EXPECT_EQ("red-" + label("left-name").value_or("?"), red[size_t(id - 1)].name);
    EXPECT_EQ("blue-" + label("right-name").value_or("?"), blue[size_t(id - 1)].name);
    click("left-up");
    click("right-up");
  }
}

TEST_F(CharacterSelect, PreviewsAreStillFigures) {
  toPage();
  for (const char* tag : {"Left", "Right"}) {
    GameObject* p = engine().findWithTag(tag);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getInChildren<RigidBody>(), nullptr) << tag;
    EXPECT_EQ(p->getInChildren<Behaviour>(), nullptr) << tag;
  }
}

TEST_F(CharacterSelect, TheCaptionsNameWhoPlaysEachCorner) {
  struct Case {
    const char* players;
    const char *red, *blue;
  } cases[] = {{"one-player", "CPU", "YOU"}, {"two-player", "RED", "BLUE"}};
  for (const Case& c : cases) {
    state::resetGameState();
    toPage(c.players);
    EXPECT_EQ(label("left-caption"), c.red);
    EXPECT_EQ(label("right-caption"), c.blue);
  }
}

TEST_F(CharacterSelect, TheChoiceReachesTheMatch) {
  launch();
  for (const char* name :
       {"play", "one-player", "kick", "left-up", "left-up", "right-up", "right-up", "right-up", "right-up", "fight"}) {
    ASSERT_TRUE(shown(name)) << name;
    click(name);
  }
  frame();
  ASSERT_EQ(engine().sceneName(), "Boxing");
  EXPECT_EQ(HUDController::LeftCharacterId, 3);
  EXPECT_EQ(HUDController::RightCharacterId, 5);
  ASSERT_NE(fighter(Side::Red), nullptr);
  ASSERT_NE(fighter(Side::Blue), nullptr);
  EXPECT_EQ(fighter(Side::Red)->name(), previewOf(Side::Red, 3));
  EXPECT_EQ(fighter(Side::Blue)->name(), previewOf(Side::Blue, 5));
}

// ---- The page on screens of every shape ----

struct Box {
  std::string what;
  Rect r;  // pixels, y down
};

/// The screen rectangle of a preview: its parts' world bounds through the camera.
Rect onScreen(const Camera& cam, Rect world, int w, int h) {
  const float half = cam.orthographicSize(), perUnit = float(h) / (2 * half);
  const Vec2 c = cam.transform().position();
  return {float(w) / 2 + (world.x - c.x) * perUnit, float(h) / 2 - (world.y + world.h - c.y) * perUnit,
          world.w * perUnit, world.h * perUnit};
}

/// The world bounds of each drawn part of a preview: a glove held high and a foot on the floor
/// leave room under the glove that the figure's whole box would not.
std::vector<Rect> partBounds(const GameObject& root) {
  std::vector<Rect> out;
  for (const GameObject* part : root.children())
    if (const Shape* s = part->get<Shape>())
      if (const std::optional<Rect> b = s->bounds()) out.push_back(*b);
  return out;
}

class CharacterPageFit : public CharacterSelect, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(CharacterPageFit, NothingOverlapsAndNothingIsCutForAnyCharacter) {
  const auto [w, h] = GetParam();
  boot();
  engine().setScreenSize(w, h);
  engine().loadSceneNow("MainMenu");
  frame();
  for (const char* name : {"play", "two-player", "crazy"}) click(name);
  frame(90);  // the camera's glide down to the ring
  const Camera& cam = *engine().mainCamera();
  const char* controls[] = {"back", "fight", "left-up", "left-down", "right-up", "right-down"};
  const char* labels[] = {"left-name", "right-name", "left-caption", "right-caption"};
  for (int id = 1; id <= 6; ++id) {
    std::vector<Box> boxes;
    for (const char* c : controls) {
      ASSERT_TRUE(shown(c)) << c;
      boxes.push_back({c, control(c)->gameObject().get<UiRect>()->screenRect(w, h)});
    }
    for (const char* l : labels)
      for (const auto& o : engine().objects())
        if (o->name() == l && o->live()) {
          // The text's own extent, not its element's.
          const Label& text = *o->get<Label>();
          const Rect r = o->get<UiRect>()->screenRect(w, h);
          const float scale = UiRect::scaleFor(w, h);
          const float tw = float(text.text().size()) * text.style().size * 0.62f * scale,
                      th = text.style().size * scale;
          boxes.push_back({l, {r.center().x - tw / 2, r.center().y - th / 2, tw, th}});
          EXPECT_GE(th, 14.0f * std::min(1.0f, float(h) / 480)) << l;
        }
    for (const char* tag : {"Left", "Right"}) {
      const std::vector<Rect> parts = partBounds(*engine().findWithTag(tag));
      ASSERT_FALSE(parts.empty());
      for (const Rect& b : parts) boxes.push_back({tag, onScreen(cam, b, w, h)});
    }
    for (const Box& b : boxes) {
      EXPECT_TRUE(b.r.x >= 0 && b.r.y >= 0 && b.r.x + b.r.w <= float(w) && b.r.y + b.r.h <= float(h))
          << b.what << " is cut at " << w << "x" << h << " with id " << id;
      for (const Box& o : boxes)
        if (&o < &b && o.what != b.what) {
          EXPECT_FALSE(b.r.overlaps(o.r))
              << b.what << " overlaps " << o.what << " at " << w << "x" << h << " with id " << id;
        }
    }
    click("left-up");
    click("right-up");
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, CharacterPageFit,
                         ::testing::Values(std::pair{1280, 720}, std::pair{800, 480}, std::pair{2400, 1080},
                                           std::pair{1080, 2400}),
                         screenSizeName);

TEST_F(CharacterSelect, AReturnFromAMatchFindsTheLastChoice) {
  toPage();
  for (const char* c : {"left-up", "left-up", "right-down"}) click(c);
  frame();
  click("fight");
  frame();
  ASSERT_EQ(engine().sceneName(), "Boxing");
  engine().loadScene("MainMenu");  // as MENU does
  frame(2);
  for (const char* name : {"play", "two-player", "kick"}) click(name);
  frame();
  EXPECT_EQ(choice().leftId, 3);
  EXPECT_EQ(choice().rightId, 6);
  EXPECT_EQ(preview(Side::Red), previewOf(Side::Red, 3));
  EXPECT_EQ(preview(Side::Blue), previewOf(Side::Blue, 6));
}

}  // namespace
}  // namespace ka::test
