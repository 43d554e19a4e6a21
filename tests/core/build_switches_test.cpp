/*
 * Checks which components switch their object off and at what point: while being added, in the
 * first frame, or not at all. A table drives one fresh runtime per case, with components made by
 * name through the registry as scene data would need. The last test covers the component that asks
 * the runtime to quit.
 */
#include <gtest/gtest.h>

#include "core/build_switches.h"
#include "core/core_components.h"
#include "engine/data/component_registry.h"
#include "engine/data/fields.h"
#include "engine/scene/scene.h"

using namespace game;

TEST(BuildSwitches, ObjectsOfOtherBuildsHideAtCreationOrAtSceneStart) {
  engine::ComponentRegistry registry;
  registerCoreComponents(registry);
  struct Case {
    const char* type;
    const char* flag;  // a bool field set to true, or null
    bool hiddenWhenCreated, hiddenAfterStart;
  };
  // For example, "Switch" with its flag set leaves the object active after addComponent and
  // inactive after one step, while "PCOnly" has hidden it already before the step.
  const Case cases[] = {
      {"PCOnly", nullptr, true, true},
      {"PlatformDependentActivation", nullptr, true, true},
      {"PlatformDependentActivation", "ios", true, true},
      {"PlatformDependentActivation", "android", false, false},
      {"Switch", nullptr, false, false},
      {"Switch", "availableOnlyForSwitch", false, true},
      {"China", nullptr, false, false},
      {"China", "availableOnlyInChina", false, true},
      // The markers change nothing.
      {"AndroidOnly", nullptr, false, false},
      {"RegionOnly", nullptr, false, false},
      {"StatisticsObject", nullptr, false, false},
      {"NavigationTestObject", nullptr, false, false},
  };
  for (const Case& c : cases) {
    engine::Runtime rt;
    engine::Object* o = rt.createObject("Switched");
    // Made apart from the object so that the flag can be set first: a component that hides its
    // object while being added reads the flag at that moment.
    auto component = registry.create(c.type);
    ASSERT_TRUE(component) << c.type;
    if (c.flag) {
      engine::FieldRef field;
      ASSERT_TRUE(engine::findField(*component, c.flag, field)) << c.type << "." << c.flag;
      *static_cast<bool*>(field.ptr) = true;
    }
    o->addComponent(std::move(component));
    EXPECT_EQ(!o->activeSelf(), c.hiddenWhenCreated) << c.type << " " << (c.flag ? c.flag : "");
    rt.step();
    EXPECT_EQ(!o->activeSelf(), c.hiddenAfterStart) << c.type << " " << (c.flag ? c.flag : "");
  }
}

// The request appears with the first step, not when the component is added.
TEST(BuildSwitches, QuitClosesTheApplicationWhenItsSceneStarts) {
  engine::Runtime rt;
  rt.createObject("Quit")->addComponent<Quit>();
  EXPECT_FALSE(rt.quitRequested());
  rt.step();
  EXPECT_TRUE(rt.quitRequested());
}
