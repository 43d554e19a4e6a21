/*
 * Checks how the accessor finds or makes its instance: it searches the current runtime on the
 * first call, remembers the result, and makes a new object if no active component is there. The
 * remembered instance has to stop counting once its object is destroyed or its runtime ends. Each
 * test therefore builds its own runtime and looks at both HasInstance and Instance.
 */
#include <gtest/gtest.h>

#include "core/custom_singleton.h"
#include "engine/scene/scene.h"

namespace game {
// A scene manager of the usual kind, and a component reached through the accessor without deriving.
class TestManager : public CustomSingleton<TestManager> {
 public:
  int value = 7;
};
class PlainComponent : public engine::Component {};
class TestWindow : public CustomSingleton<TestWindow> {
 public:
  // Opts the type out of being made on demand: Instance returns null while the scene holds none.
  static constexpr bool kPlacedInScene = true;
};
}  // namespace game

using namespace game;

TEST(CustomSingleton, CreatesOneObjectNamedAfterTheTypeWhenTheSceneHasNone) {
  engine::Runtime rt;
  EXPECT_FALSE(CustomSingleton<TestManager>::HasInstance()) << "lazy: nothing is looked up before the first call";
  TestManager* first = TestManager::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(TestManager::HasInstance());
  // The object's name is the type name with its namespace.
  EXPECT_EQ(first->object().name(), "game::TestManager");
  EXPECT_EQ(first->value, 7) << "an instance made on demand has the component's defaults";
  EXPECT_EQ(TestManager::Instance(), first);
  EXPECT_EQ(rt.objectCount(), 1u);
}

TEST(CustomSingleton, AfterTheManagerIsDestroyedAnotherOneInTheSceneIsFoundElseANewOneIsMade) {
  engine::Runtime rt;
  engine::Object* inactive = rt.createObject("Inactive", nullptr, false);
  inactive->addComponent<TestManager>();
  auto* a = rt.createObject("A")->addComponent<TestManager>();
  auto* b = rt.createObject("B")->addComponent<TestManager>();
  EXPECT_EQ(TestManager::Instance(), a) << "the first active one in scene order";
  rt.destroy(&a->object());
  // No frame has run since destroy, so the cache must notice the destruction at once and the next
  // lookup must skip the dying object.
  EXPECT_FALSE(TestManager::HasInstance());
  EXPECT_EQ(TestManager::Instance(), b);
  // Only the inactive one is left now, and it does not count, so a new object is made.
  rt.destroy(&b->object());
  rt.step();
  TestManager* made = TestManager::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_NE(&made->object(), inactive) << "inactive objects are not found";
  EXPECT_EQ(made->object().name(), "game::TestManager");
}

TEST(CustomSingleton, WorksForComponentsThatDoNotDeriveFromIt) {
  engine::Runtime rt;
  auto* placed = rt.createObject("Placed")->addComponent<PlainComponent>();
  EXPECT_EQ(CustomSingleton<PlainComponent>::Instance(), placed);
  rt.destroy(&placed->object());
  PlainComponent* made = CustomSingleton<PlainComponent>::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->object().name(), "game::PlainComponent");
}

TEST(CustomSingleton, TheCacheOfALeftRuntimeReadsEmpty) {
  {
    engine::Runtime first;
    TestManager::Instance();
  }
  // Starts after the first runtime is gone; a stale cache would hand out a dangling pointer here.
  engine::Runtime second;
  EXPECT_FALSE(TestManager::HasInstance());
  EXPECT_NE(TestManager::Instance(), nullptr);
}

TEST(CustomSingleton, AWindowIsFoundButNeverMadeEmpty) {
  engine::Runtime rt;
  EXPECT_EQ(TestWindow::Instance(), nullptr);
  EXPECT_EQ(rt.objectCount(), 0u) << "no empty window object";
  auto* placed = rt.createObject("Window")->addComponent<TestWindow>();
  EXPECT_EQ(TestWindow::Instance(), placed);
}
