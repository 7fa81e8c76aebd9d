// The match music that the book keeps going: which arenas get a track, which tracks, and when it
// stops. The match scene here is a bare one with the book and the canvas, as every scene brings,
// and a stand-in for the match's judge, which tells the book a match is on.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <span>
#include <vector>

#include "art/sounds.h"
#include "book/book.h"
#include "core/match_judge.h"
#include "kit/game_test.h"
#include "match/hud_controller.h"
#include "menus/forever_canvas.h"
#include "platform/engine/sound.h"

namespace ka::test {
namespace {

/// The match is on: judges nothing, only stands where the match screen's controller would.
struct StandInJudge : Behaviour, MatchJudge {
  bool resultOnScreen() const override { return false; }
  void hitScored(Side, bool) override {}
};

ClipRef track(const std::string& name, double seconds) {
  auto c = std::make_shared<SoundClip>();
  c->name = name;
  c->samples.assign(size_t(seconds * c->sampleRate), 0.0f);
  return c;
}

class MatchMusic : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    launch();
    engine().registerScene("Boxing", [](World& e) {
      content::addAchievementBook(e);
      content::addForeverCanvas(e);
      e.create("match").add<StandInJudge>();
    });
    // The match draws between the first two; the third is as long as the first, so it may play in
    // its place; the fourth is neither.
    book().audioList = {track("match-a", 0.5), track("match-b", 0.7), track("match-c", 0.5), track("match-d", 0.9)};
  }
  void enterMatch(int level) {
    HUDController::levelId = level;
    engine().loadScene("Boxing");
    frame();
    audio().clear();
  }
  /// The match tracks played since the last clear.
  std::vector<std::string> played() {
    std::vector<std::string> out;
    for (const auto& p : audio().played())
      if (p.clip.starts_with("match-")) out.push_back(p.clip);
    return out;
  }
  bool musicPlaying() { return book().gameObject().get<SoundEmitter>()->isPlaying(); }
};

struct ArenaCase {
  int level;
  bool music;
  bool plays;
};

TEST_F(MatchMusic, ArenasOneToFourWithMusicOnGetATrack) {
  const std::vector<ArenaCase> cases = {
      {1, true, true},  {2, true, true},  {3, true, true},   {4, true, true},
      {5, true, false}, {0, true, false}, {1, false, false}, {4, false, false},
  };
  for (const ArenaCase& c : cases) {
    SCOPED_TRACE("arena " + std::to_string(c.level) + (c.music ? " music on" : " music off"));
    HUDController::enableMusic = c.music;
    enterMatch(c.level);
    frame();
    const auto p = played();
    ASSERT_EQ(p.size(), c.plays ? 1u : 0u);
    if (c.plays) {
      EXPECT_TRUE(p[0] == "match-a" || p[0] == "match-b" || p[0] == "match-c") << p[0];
    }
    engine().loadScene("MainMenu");
    frame();
  }
}

TEST_F(MatchMusic, EachEndedTrackIsFollowedByAPickOfTheFirstTwoOrOneAsLong) {
  enterMatch(2);
  runSeconds(20);
  const auto p = played();
  ASSERT_GE(p.size(), 25u);
  const std::set<std::string> picked(p.begin(), p.end());
  EXPECT_EQ(picked, (std::set<std::string>{"match-a", "match-b", "match-c"}));
  // A reload of the match scene does not cut the track.
  audio().clear();
  engine().loadScene("Boxing");
  frame();
  EXPECT_TRUE(audio().stopped().empty());
}

TEST_F(MatchMusic, StopsOutsideTheMatchAndWhenSwitchedOff) {
  enterMatch(3);
  frame();
  ASSERT_TRUE(musicPlaying());
  HUDController::enableMusic = false;
  frame();
  EXPECT_FALSE(musicPlaying());
  HUDController::enableMusic = true;
  audio().clear();
  frame();
  EXPECT_EQ(played().size(), 1u) << "a new pick as soon as it is back on";

  // Into arena 5: the track plays on to its end, then nothing.
  HUDController::levelId = 5;
  engine().loadScene("Boxing");
  frame();
  EXPECT_TRUE(musicPlaying());
  audio().clear();
  runSeconds(2);
  EXPECT_FALSE(musicPlaying());
  EXPECT_TRUE(played().empty());
  EXPECT_TRUE(audio().stopped().empty());

  HUDController::levelId = 1;
  frame();
  ASSERT_TRUE(musicPlaying());
  engine().loadScene("MainMenu");
  frame();
  frame();
  EXPECT_FALSE(musicPlaying());
}

TEST_F(MatchMusic, NoTracksNoMusicAndNoDrawsFromTheMatchsRandomSequence) {
  book().audioList.clear();
  enterMatch(1);
  Random untouched = engine().random();
  runSeconds(1);
  EXPECT_TRUE(played().empty());
  EXPECT_FALSE(musicPlaying());
  EXPECT_EQ(engine().random().next(), untouched.next());
}

/// Where clips are made between frames, every sound of a match and the menu's music are made a
/// frame's work at a time without a piece running far past it, and a song within 400 frames' work
/// (under 7 s at 60 frames a second), so the menus have the match's music ready soon.
TEST(MatchSounds, AreMadeAFramesWorkAtATime) {
  std::vector<ClipRef> all = content::sounds::forTheMatch();
  all.push_back(content::sounds::menuTrack());
  std::set<const SoundClip*> distinct;
  for (const ClipRef& c : all) distinct.insert(c.get());
  EXPECT_EQ(distinct.size(), all.size()) << "each asked for once";
  for (int i = 0; i < content::sounds::kMatchTracks; ++i)
    EXPECT_TRUE(distinct.count(content::sounds::matchTrack(i).get()));
  EXPECT_TRUE(distinct.count(content::sounds::crowdBed().get()));
  for (const ClipRef& c : all) {
    SCOPED_TRACE(c->name);
    int frames = 0, firstShown = 0;
    std::vector<float> shown;  // each sample as it was when first shown
    while (!c->ready()) {
      ASSERT_LE(c->makeSome(kMakingBetweenFrames), kMakingBetweenFrames + 8 * kMakingPiece);
      ++frames;
      const std::span<const float> now = c->soFar();
      ASSERT_GE(now.size(), shown.size()) << "at frame " << frames;
      if (!now.empty() && !firstShown) firstShown = frames;
      shown.insert(shown.end(), now.begin() + std::ptrdiff_t(shown.size()), now.end());
    }
    if (c->length() > 20) {
      EXPECT_LE(frames, 400);
      // A song is made in order of time, a bar at a time, and can be played from its first bar on.
      EXPECT_TRUE(c->madeInOrder);
      EXPECT_GT(firstShown, 0);
      EXPECT_LE(firstShown, 40);
    }
    const std::vector<float>& made = c->made();
    EXPECT_EQ(made.size(), c->frames() * size_t(c->channels));
    ASSERT_LE(shown.size(), made.size());
    EXPECT_TRUE(std::equal(shown.begin(), shown.end(), made.begin())) << "a sample shown changed after";
  }
  // A backend that keeps a song converted lets go of its samples; asked for again, they are the same.
  const ClipRef song = content::sounds::menuTrack();
  const std::vector<float> before = song->made();
  song->letGo();
  EXPECT_FALSE(song->ready());
  EXPECT_TRUE(song->soFar().empty());
  EXPECT_TRUE(song->made() == before);
}

/// A song is made and played in order of time with the levels it keeps: they must be those its
/// notes make, or a changed song would be played too loud or too soft (or clip).
TEST(MatchSounds, EachSongKeepsTheLevelsItsNotesMake) {
  std::vector<ClipRef> songs = {content::sounds::menuTrack()};
  for (int i = 0; i < content::sounds::kMatchTracks; ++i) songs.push_back(content::sounds::matchTrack(i));
  for (const ClipRef& song : songs) {
    const content::sounds::SongLevels* kept = content::sounds::keptLevels(song);
    ASSERT_NE(kept, nullptr) << song->name;
    const content::sounds::SongLevels now = content::sounds::measuredLevels(song);
    EXPECT_TRUE(*kept == now) << song->name << " keeps " << std::hexfloat << kept->mixed << ", " << kept->finished
                              << " and makes " << now.mixed << ", " << now.finished;
  }
  EXPECT_EQ(content::sounds::keptLevels(content::sounds::click()), nullptr);
}

}  // namespace
}  // namespace ka::test
