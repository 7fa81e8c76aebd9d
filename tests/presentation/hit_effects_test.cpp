// The hit burst lives one second of game time from its first frame; particle effects go once
// they have finished or left the view.

#include "kit/game_test.h"
#include "platform/engine/anim.h"
#include "platform/engine/particles.h"
#include "presentation/hit_jolt.h"

namespace ka::test {
namespace {

class HitEffects : public GameTest {
 protected:
  int named(std::string_view name) {
    int n = 0;
    for (const auto& o : engine().objects()) n += o && o->live() && o->name() == name;
    return n;
  }
  GameObject* first(std::string_view name) {
    for (const auto& o : engine().objects())
      if (o && o->live() && o->name() == name) return o.get();
    return nullptr;
  }
  size_t bursts() { return engine().count<DestroyBoom>(); }
  /// A particle effect with its remover, at a world position.
  Ref<GameObject> particles(Vec2 at, int count, float speed = 0, float lifetime = 0.5f) {
    GameObject& o = engine().create("test-particles");
    o.transform().setPosition(at);
    ParticleDef d;
    d.count = count;
    d.lifetime = lifetime;
    d.speedMin = d.speedMax = speed;
    d.spreadDegrees = 0;  // straight up, all together
    d.gravity = {0, 0};
    o.add<ParticleEffect>(d);
    o.add<DestroyFinishedParticle>();
    return Ref<GameObject>(&o);
  }
};

TEST_F(HitEffects, ABurstLivesOneSecondOfGameTimeFromItsFirstFrameWithItsSound) {
  for (bool sound : {true, false}) {
    SCOPED_TRACE(sound ? "sound on" : "sound off");
    start("crazy", 2);
    HUDController::enableSound = sound;
    takePlayed();
    hit(Side::Blue);
    const Ref<GameObject> burst(&engine().find<DestroyBoom>()->gameObject());
    frame();  // its first frame
    EXPECT_EQ(hitsAmong(takePlayed()), sound ? 1 : 0);
    Animator* anim = burst->get<Animator>();
    ASSERT_NE(anim, nullptr);
    EXPECT_TRUE(anim->getBool("enableEffect"));
    // The hit-stop: from the next frame game time stands for its frames, which the burst's
    // second does not count.
    const double stood = engine().clock().time();
    frame(HitJolt::hitStopFrames(1.0 / kFramesPerSecond));
    EXPECT_EQ(engine().clock().time(), stood);
    frame(kFramesPerSecond - 1);
    EXPECT_TRUE(burst) << "still there just before the second is up";
    EXPECT_TRUE(DestroyBoom::enableEffect);
    frame();
    EXPECT_FALSE(burst);
    EXPECT_FALSE(DestroyBoom::enableEffect);
    EXPECT_EQ(bursts(), 0u);
  }
}

TEST_F(HitEffects, AHitHeadSquashesAndFlushesAWordIsStampedAndItsPointPopsOffThenAllSettles) {
  start("crazy", 2);
  frame();
  hit(Side::Blue);
  // The head nearest the burst (here the fist was not moved to the other head).
  const Vec2 at = engine().find<DestroyBoom>()->transform().position();
  auto away = [&](Side s) { return (this->head(s).transform().position() - at).length(); };
  const Side hitSide = away(Side::Red) < away(Side::Blue) ? Side::Red : Side::Blue;
  frame(2);
  GameObject& head = this->head(hitSide);
  const Vec3 squashed = head.transform().localScale();
  EXPECT_LT(squashed.x, 0.95f);
  EXPECT_GT(squashed.y, 1.02f);
  const Color flush = head.get<Shape>()->tint();
  EXPECT_LT(flush.g, 0.9f) << "flushed, not whitened";
  EXPECT_LT(flush.b, 0.9f);
  EXPECT_EQ(flush.r, 1);
  EXPECT_EQ(this->head(other(hitSide)).transform().localScale().x, 1) << "only the hit head";
  EXPECT_EQ(named("point-pop"), 1);
  ASSERT_EQ(named("burst-word"), 1);
  const GameObject* word = first("burst-word");
  EXPECT_GT(word->get<Shape>()->parts().size(), 4u) << "a word's strokes, drawn on its first frame";
  EXPECT_GT(word->get<Shape>()->tint().a, 0.5f) << "shown at once";
  EXPECT_GT(word->transform().position().y, at.y) << "over the burst";
  frame(int(std::ceil(std::max({HitJolt::kFlushSeconds, HitJolt::kPopSeconds, HitJolt::kWordSeconds}) *
                      kFramesPerSecond)) +
        1);
  EXPECT_EQ(head.transform().localScale().x, 1);
  EXPECT_EQ(head.transform().localScale().y, 1);
  EXPECT_EQ(head.get<Shape>()->tint().g, 1);
  EXPECT_EQ(named("point-pop"), 0);
  EXPECT_EQ(named("burst-word"), 0);
}

// The "+1" rises off the head but never into the scores, the clock and their captions at the top
// of the screen, however short the screen is (a phone held sideways shows the heads near the top).
TEST_F(HitEffects, ThePointPopRisesButStaysUnderTheScores) {
  for (int height : {720, 412}) {
    SCOPED_TRACE(height);
    SetUp();
    presetMatch();
    startMatch(1, height);
    frame();
    float hudBottom = 0;
    engine().ui().forEachElement([&](const GameObject& o, Rect r, float) {
      for (const char* name : {"clock", "red-points", "blue-points", "mode-name"})
        if (o.name() == name) hudBottom = std::max(hudBottom, r.y + r.h);
    });
    ASSERT_GT(hudBottom, 0) << "the scores are on screen";
    hit(Side::Blue);
    frame();
    ASSERT_EQ(named("point-pop"), 1);
    const float startY = first("point-pop")->transform().position().y;
    float highest = startY;
    while (GameObject* pop = first("point-pop")) {
      const View view = engine().currentView();
      const Vec2 at = pop->transform().position();
      highest = std::max(highest, at.y);
      const float top = view.toScreen({at.x, at.y + HitJolt::kPopHalfHeight}).y;
      EXPECT_GE(top, hudBottom) << "at " << realTime() << " s";
      frame();
    }
    if (height == 720) {
      EXPECT_GT(highest, startY + 1) << "it rises where there is room";
    }
  }
}

TEST_F(HitEffects, APauseLengthensTheBurstByItsLength) {
  start("crazy", 2);
  hit(Side::Blue);
  const Ref<GameObject> burst(&engine().find<DestroyBoom>()->gameObject());
  frame(HitJolt::hitStopFrames(1.0 / kFramesPerSecond) + kFramesPerSecond / 2);
  hud().EnablePauseMenu();
  runSeconds(3);
  EXPECT_TRUE(burst) << "no game time passes while paused";
  hud().EnablePauseMenu();
  frame(kFramesPerSecond / 2);
  EXPECT_TRUE(burst);
  frame();
  EXPECT_FALSE(burst);
}

TEST_F(HitEffects, TwoHitsHalfASecondApartShowTwoBurstsAndTheFirstToGoClearsTheFlag) {
  start("crazy", 2);
  hit(Side::Blue);
  const Ref<GameObject> first(&engine().find<DestroyBoom>()->gameObject());
  frame(HitJolt::hitStopFrames(1.0 / kFramesPerSecond) + kFramesPerSecond / 2);
  hit(Side::Red);
  ASSERT_EQ(bursts(), 2u);
  frame(HitJolt::hitStopFrames(1.0 / kFramesPerSecond) + kFramesPerSecond / 2);
  EXPECT_TRUE(first);
  EXPECT_EQ(bursts(), 2u);
  frame();
  EXPECT_FALSE(first);
  EXPECT_EQ(bursts(), 1u);
  EXPECT_FALSE(DestroyBoom::enableEffect);
  Animator* second = engine().find<DestroyBoom>()->gameObject().get<Animator>();
  frame();
  EXPECT_FALSE(second->getBool("enableEffect")) << "the shared flag switches the other burst's animation off";
  frame(kFramesPerSecond / 2 - 2);
  EXPECT_EQ(bursts(), 1u);
  frame();
  EXPECT_EQ(bursts(), 0u);
}

TEST_F(HitEffects, ParticleEffectsGoOnceFinishedOrOutOfView) {
  start("crazy", 2);
  // Not playing at its first frame: removed in that frame.
  const Ref<GameObject> silent = particles({0, 9}, 0);
  frame();
  EXPECT_FALSE(silent);
  // Playing: it stays until its particles are gone.
  const Ref<GameObject> sparks = particles({0, 9}, 8);
  frame(kFramesPerSecond / 4);
  EXPECT_TRUE(sparks);
  ASSERT_TRUE(runUntil([&] { return !sparks; }, kFramesPerSecond));
  // Flying out of view long before its particles would die.
  const Ref<GameObject> away = particles({0, 9}, 8, /*speed=*/150, /*lifetime=*/5);
  frame(2);
  ASSERT_TRUE(away);
  ASSERT_TRUE(runUntil([&] { return !away; }, kFramesPerSecond)) << "removed once out of view";
  // The burst's sparks finish well before the burst.
  hit(Side::Blue);
  GameObject& burst = engine().find<DestroyBoom>()->gameObject();
  ASSERT_EQ(burst.children().size(), 1u);
  const Ref<GameObject> burstSparks(burst.children()[0]);
  frame(kFramesPerSecond / 2 + 10);
  EXPECT_FALSE(burstSparks);
  EXPECT_EQ(bursts(), 1u);
}

}  // namespace
}  // namespace ka::test
