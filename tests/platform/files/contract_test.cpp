// Callers that break the engine's contracts are stopped where they do it, in the builds the tests
// run in (KA_ASSERT), with the broken condition on standard error.

#include <gtest/gtest.h>

#include "platform/frame/engine.h"
#include "platform/physics/physics.h"

namespace ka::test {
namespace {

TEST(Contracts, AreCheckedWhereTheTestsRun) {
#ifndef KA_ASSERTS
  FAIL() << "the tests are built without KA_ASSERTS: a broken contract would go unnoticed";
#endif
}

TEST(ContractsDeathTest, ABrokenContractStopsTheCallerAndSaysWhich) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Engine engine{EngineServices{}};
  GameObject& o = engine.create("o");
  const Ref<GameObject> dead;
  EXPECT_DEATH((void)*dead, "contract broken: get\\(\\) != nullptr");
  EXPECT_DEATH(o.setLayer(32), "contract broken: layer >= 0");
  EXPECT_DEATH(o.setLayer(-1), "contract broken: layer >= 0");
  EXPECT_DEATH(engine.physics().setLayersCollide(0, 32, false), "contract broken: a >= 0");
  // Within the range nothing stops.
  o.setLayer(31);
  engine.physics().setLayersCollide(0, 31, false);
  EXPECT_FALSE(engine.physics().layersCollide(0, 31));
}

}  // namespace
}  // namespace ka::test
