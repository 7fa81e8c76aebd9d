// The achievements page: the saved counters and the earned count as the menu's load found them,
// the cards pressable exactly when earned, what a card looks like either way, and the page laid
// out at the sizes the game is played at.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "book/book.h"
#include "kit/game_test.h"
#include "kit/param_names.h"
#include "kit/screenshot.h"
#include "menus/achievements_menu.h"
#include "menus/achievements_page.h"
#include "platform/sdl/offscreen.h"
#include "platform/ui/ui.h"

namespace ka::test {
namespace {

const char* const kMatchLabels[] = {"match5", "match10", "match25", "match100"};
const char* const kWinLabels[] = {"win10", "win25", "win50"};
const char* const kPunchLabels[] = {"punch100", "punch250", "punch500"};

std::string card(int id) { return "achievement-" + std::to_string(id); }
std::string plate(int id) { return "achievement-bg-" + std::to_string(id); }

/// Every text drawn, where, and how wide the game's font makes it.
class TextRecorder : public Painter {
 public:
  struct Text {
    std::string text;
    Rect rect;
    float height;
  };
  explicit TextRecorder(Painter& font) : font_(font) {}
  std::vector<Text> texts;

  void clear(Color) override {}
  void triangles(std::span<const Vertex>) override {}
  void text(std::string_view s, Vec2 at, float px, Color, TextAlign align) override {
    const Vec2 size = font_.measureText(s, px);
    float x = at.x;
    if (align == TextAlign::Center) x -= size.x / 2;
    if (align == TextAlign::Right) x -= size.x;
    texts.push_back({std::string(s), {x, at.y - size.y / 2, size.x, size.y}, px});
  }
  Vec2 measureText(std::string_view s, float px) override { return font_.measureText(s, px); }

 private:
  Painter& font_;
};

class AchievementsPage : public GameTest {
 protected:
  /// A run of the app on a save file of exactly this text, with the page open.
  void openOn(const std::string& storeFile) {
    freshSave();
    writeFile(saveDir() / SavedStore::kFileName, storeFile);
    state::resetGameState();
    launch();
    open();
  }
  void open() {
    click("achievements");
    frame(64);  // the page has slid in
  }
  AchievementsMenu& menu() { return the<AchievementsMenu>(); }
  /// The ids whose card and plate can be pressed; a failed test when the two disagree.
  std::vector<int> pressable() {
    std::vector<int> out;
    for (int id = 0; id < ads::kAchievements; ++id) {
      EXPECT_EQ(usable(card(id)), usable(plate(id))) << "card and plate of " << id;
      if (usable(card(id))) out.push_back(id);
    }
    return out;
  }
  /// The element's rectangle on screen, when it is shown.
  std::optional<Rect> rectOf(const std::string& name) {
    std::optional<Rect> out;
    engine().ui().forEachElement([&](const GameObject& o, Rect r, float) {
      if (o.name() == name) out = r;
    });
    return out;
  }
};

TEST_F(AchievementsPage, TheBehaviourHoldsEveryLabelAndEveryCardInIdOrder) {
  launch();
  open();
  AchievementsMenu& m = menu();
  EXPECT_EQ(m.adsPrivate, &book());
  for (int id = 0; id < ads::kAchievements; ++id) {
    ASSERT_TRUE(m.buttonList[size_t(id)]) << id;
    ASSERT_TRUE(m.backgroundList[size_t(id)]) << id;
    EXPECT_EQ(m.buttonList[size_t(id)]->gameObject().name(), card(id));
    EXPECT_EQ(m.backgroundList[size_t(id)]->gameObject().name(), plate(id));
  }
  const std::pair<const Ref<Label>*, const char*> labels[] = {{&m.match5, "match5"},
                                                              {&m.match10, "match10"},
                                                              {&m.match25, "match25"},
                                                              {&m.match100, "match100"},
                                                              {&m.win10, "win10"},
                                                              {&m.win25, "win25"},
                                                              {&m.win50, "win50"},
                                                              {&m.punch100, "punch100"},
                                                              {&m.punch250, "punch250"},
                                                              {&m.punch500, "punch500"},
                                                              {&m.kingCounter, "kingCounter"}};
  for (const auto& [field, name] : labels) {
    ASSERT_TRUE(*field) << name;
    EXPECT_EQ((*field)->gameObject().name(), name);
  }
}

TEST_F(AchievementsPage, TheCountersAndCardsAreThoseOfTheSavedStore) {
  std::string all;
  for (int id = 0; id < ads::kAchievements; ++id) all += std::to_string(id) + "\t1\n";
  std::vector<int> everyId(ads::kAchievements);
  for (int id = 0; id < ads::kAchievements; ++id) everyId[size_t(id)] = id;
  struct Case {
    const char* what;
    std::string store;
    const char *matches, *wins, *punches, *earnedCount;
    std::vector<int> earned;
  } cases[] = {
      {"first run", "", "0", "0", "0", "0", {}},
      {"counted matches, wins and punches", "GamePlays\t7\nGameWins\t3\nPunches\t120\n", "7", "3", "120", "0", {}},
      {"four earned", "0\t1\n1\t1\n2\t1\n5\t1\n", "0", "0", "0", "4", {0, 1, 2, 5}},
      {"all earned: the king check finds 21", all + "AchKing\t1\n", "0", "0", "0", "21", everyId},
      // Hand-edited values: only a 1 is earned, as for the book; a negative count shows as none.
      {"flags of 2", "0\t1\n3\t2\n7\t2\n", "0", "0", "0", "1", {0}},
      {"counters out of their range",
       "GamePlays\t-5\nGameWins\t2147483647\nPunches\t-2147483648\n",
       "0",
       "2147483647",
       "0",
       "0",
       {}},
      // A value past 32 bits damages the file: it is kept aside and the run starts empty.
      {"a count beyond the int range", "0\t1\nGamePlays\t2147483648\n", "0", "0", "0", "0", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    openOn(c.store);
    for (const char* l : kMatchLabels) EXPECT_EQ(label(l), c.matches) << l;
    for (const char* l : kWinLabels) EXPECT_EQ(label(l), c.wins) << l;
    for (const char* l : kPunchLabels) EXPECT_EQ(label(l), c.punches) << l;
    EXPECT_EQ(label("kingCounter"), c.earnedCount);
    EXPECT_EQ(pressable(), c.earned);
  }
}

TEST_F(AchievementsPage, OnlyAnEarnedCardTakesAClick) {
  openOn("0\t1\n1\t1\n2\t1\n5\t1\n");
  takePlayed();
  click(card(5));
  EXPECT_EQ(countOf(takePlayed(), "click"), 1);
  click(card(3));
  click(plate(3));
  EXPECT_EQ(countOf(takePlayed(), "click"), 0) << "a card still to earn cannot be pressed";
}

TEST_F(AchievementsPage, ThePageShowsWhatTheMenuLoadFoundUntilItIsUpdated) {
  writeFile(saveDir() / SavedStore::kFileName, "GamePlays\t7\n0\t1\n");
  launch();
  // A match counted and an award with its king check, after the load and before the page opens.
  store().set(keys::GamePlays, 8);
  book().AchFirstWin();
  ASSERT_EQ(ads::kingCounter, 18);
  open();
  for (int visit = 0; visit < 2; ++visit) {
    SCOPED_TRACE(visit ? "opened again" : "opened first");
    EXPECT_EQ(label("match5"), "7");
    EXPECT_EQ(label("kingCounter"), "1");
    EXPECT_EQ(pressable(), (std::vector<int>{0}));
    click("back");
    open();
  }

  menu().UpdateCounters();
  EXPECT_EQ(label("match5"), "8");
  EXPECT_EQ(label("kingCounter"), "2");
  EXPECT_EQ(pressable(), (std::vector<int>{0, 2}));

  // Loading the menu again reads anew, from the book that stayed.
  store().set(keys::Punches, 130);
  engine().loadSceneNow("MainMenu");
  frame();
  open();
  EXPECT_EQ(label("punch100"), "130");
  EXPECT_EQ(pressable(), (std::vector<int>{0, 2}));
}

TEST_F(AchievementsPage, TheLastAwardOfARunShowsOnlyOnTheNextRead) {
  // Twenty earned and the king never started: the book's first check starts it, three seconds on.
  std::map<std::string, int> twenty;
  for (int id = 0; id < 20; ++id) twenty[std::to_string(id)] = 1;
  openOn(storeText(twenty));
  EXPECT_EQ(label("kingCounter"), "20");
  EXPECT_FALSE(usable(card(20)));
  runSeconds(3);
  ASSERT_EQ(book().boolList[20], 1);
  EXPECT_FALSE(usable(card(20)));
  menu().UpdateCounters();
  EXPECT_TRUE(usable(card(20)));
  EXPECT_EQ(label("kingCounter"), "20") << "the king's award makes no king check of its own";
}

TEST_F(AchievementsPage, ThePageReadsTheBookAfterTheBookHasStarted) {
  // The page built before the book in the same scene still reads the book's start-up count.
  writeFile(saveDir() / SavedStore::kFileName, "0\t1\n1\t1\n2\t1\n5\t1\n");
  boot();
  GameObject& canvas = engine().create("canvas");
  canvas.add<UiRect>(Vec2{0, 0}).setAnchors({0, 0}, {1, 1});
  content::buildAchievementsPage(engine(), canvas);
  content::addAchievementBook(engine());
  frame();
  EXPECT_EQ(label("kingCounter"), "4");
  EXPECT_TRUE(menu().buttonList[5]->interactable());
  EXPECT_FALSE(menu().buttonList[3]->interactable());
}

TEST_F(AchievementsPage, AnEarnedCardIsGoldAndACardToEarnSaysWhatEarnsIt) {
  Screenshot shot;
  ASSERT_TRUE(shot.ready());
  openOn("0\t1\nGamePlays\t3\n");
  const auto goldShare = [&](int id) {
    const Rect r = rectOf(card(id)).value();
    return shot.share(int(r.x), int(r.y), int(r.x + r.w), int(r.y + r.h), goldish);
  };
  shot.take(engine());
  EXPECT_GT(goldShare(0), 0.3);
  EXPECT_LT(goldShare(4), 0.02);

  auto canvas = sdl::OffscreenCanvas::create(16, 16, nullptr);
  ASSERT_TRUE(canvas);
  TextRecorder texts(canvas->painter());
  engine().render(texts);
  const auto drawnIn = [&](const std::string& text, int id) {
    const Rect r = rectOf(card(id)).value();
    return std::any_of(texts.texts.begin(), texts.texts.end(),
                       [&](const TextRecorder::Text& t) { return t.text == text && r.contains(t.rect.center()); });
  };
  EXPECT_TRUE(drawnIn("First Punch", 0));
  EXPECT_TRUE(drawnIn("The referee stepped in", 4));
  EXPECT_TRUE(drawnIn("3 / 5 matches", 1)) << "a counted card shows the count against its goal";

  // The look follows the card's button.
  book().AchReferee();
  menu().UpdateCounters();
  frame();
  shot.take(engine());
  EXPECT_GT(goldShare(4), 0.3);
}

/// The page at the sizes the game is played at, with every achievement earned and the longest
/// counts a store can hold.
class AchievementsLayout : public AchievementsPage, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(AchievementsLayout, CardsAndTextsFitWithoutOverlap) {
  const auto [w, h] = GetParam();
  std::string store = "AchKing\t1\nGamePlays\t2147483647\nGameWins\t2147483647\nPunches\t2147483647\n";
  for (int id = 0; id < ads::kAchievements; ++id) store += std::to_string(id) + "\t1\n";
  writeFile(saveDir() / SavedStore::kFileName, store);
  boot(1, h);
  engine().setScreenSize(w, h);
  engine().loadSceneNow("MainMenu");
  frame();
  open();
  const Rect screen{0, 0, float(w), float(h)};
  const auto inside = [](Rect in, Rect r) {
    return r.x >= in.x - 0.5f && r.y >= in.y - 0.5f && r.x + r.w <= in.x + in.w + 0.5f &&
           r.y + r.h <= in.y + in.h + 0.5f;
  };

  // Upright the cards stand in one column that scrolls: each screenful is held to the same rules,
  // and scrolling down shows every card.
  std::vector<bool> seen(ads::kAchievements, false);
  for (int screenful = 0; screenful < 6; ++screenful) {
    std::vector<std::pair<std::string, Rect>> blocks;
    for (const char* name : {"back", "achievements-title", "achievements-earned"})
      blocks.emplace_back(name, rectOf(name).value());
    int shown = 0;
    for (int id = 0; id < ads::kAchievements; ++id) {
      const std::optional<Rect> slot = rectOf(plate(id));
      if (!slot) continue;
      const Rect face = rectOf(card(id)).value();
      EXPECT_TRUE(inside(*slot, face)) << card(id) << " stands on its plate";
      blocks.emplace_back(plate(id), *slot);
      seen[size_t(id)] = true;
      ++shown;
    }
    for (size_t i = 0; i < blocks.size(); ++i) {
      EXPECT_TRUE(inside(screen, blocks[i].second)) << blocks[i].first << " at " << w << "x" << h;
      for (size_t j = i + 1; j < blocks.size(); ++j)
        EXPECT_FALSE(blocks[i].second.overlaps(blocks[j].second))
            << blocks[i].first << " and " << blocks[j].first << " at " << w << "x" << h;
    }

    auto canvas = sdl::OffscreenCanvas::create(16, 16, nullptr);
    ASSERT_TRUE(canvas);
    TextRecorder texts(canvas->painter());
    engine().render(texts);
    int onCards = 0;
    for (const TextRecorder::Text& t : texts.texts) {
      EXPECT_TRUE(inside(screen, t.rect)) << '"' << t.text << "\" at " << w << "x" << h;
      for (const auto& [name, r] : blocks)
        if (r.contains(t.rect.center())) {
          EXPECT_TRUE(inside(r, t.rect)) << '"' << t.text << "\" is cut by " << name << " at " << w << "x" << h;
          EXPECT_GE(t.height, 14) << '"' << t.text << "\" at " << w << "x" << h;
          onCards += name.rfind("achievement-bg-", 0) == 0;
        }
    }
    EXPECT_GE(onCards, 2 * shown) << "a title and a second line on every card";
    if (h <= w) {
      EXPECT_EQ(shown, ads::kAchievements) << "held sideways every card shows at once";
      break;
    }
    click("achievements-down");
    frame();
  }
  EXPECT_EQ(std::count(seen.begin(), seen.end(), true), ads::kAchievements) << "every card can be reached";
}

// Upright, the column follows a finger that drags it, glides on when flung and stops at its
// ends; a wheel step is a card.
TEST_F(AchievementsPage, UprightTheColumnFollowsADragAFlingAndTheWheel) {
  boot(1, 2400);
  engine().setScreenSize(1080, 2400);
  engine().loadSceneNow("MainMenu");
  frame();
  open();
  const auto firstShown = [&] {
    for (int id = 0; id < ads::kAchievements; ++id)
      if (rectOf(plate(id))) return id;
    return -1;
  };
  ASSERT_EQ(firstShown(), 0);
  // A card is 86.8 reference units, 130.2 pixels: up by three of them over ten frames.
  engine().ui().pointerDown(1, {540, 1200});
  frame();
  for (int i = 1; i <= 10; ++i) {
    engine().ui().pointerMove(1, {540, 1200 - 39.06f * float(i)});
    frame();
  }
  EXPECT_EQ(firstShown(), 3) << "held: the column stands where the finger took it";
  engine().ui().pointerUp(1, {540, 1200 - 390.6f});
  frame(60);
  EXPECT_GT(firstShown(), 4) << "let go moving, it glides on";
  const int glided = firstShown();
  frame(60);
  EXPECT_EQ(firstShown(), glided) << "and comes to rest";
  engine().ui().wheel(2);
  frame();
  EXPECT_EQ(firstShown(), glided - 2);
  // Flung hard downwards it stops at the top.
  engine().ui().pointerDown(2, {540, 900});
  frame();
  engine().ui().pointerMove(2, {540, 2000});
  frame();
  engine().ui().pointerUp(2, {540, 2000});
  frame(120);
  EXPECT_EQ(firstShown(), 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, AchievementsLayout,
                         ::testing::Values(std::pair{1280, 720}, std::pair{800, 480}, std::pair{2400, 1080},
                                           std::pair{1080, 2400}),
                         screenSizeName);

}  // namespace
}  // namespace ka::test
