// Reading the frame's touches in one place, and synthetic touches that drive the on-screen stick.
#include <gtest/gtest.h>

#include "engine/input/on_screen_controls.h"
#include "engine/scene/transform.h"
#include "scenes/touch_helpers.h"
#include "tests/scenes/scenes_fixture.h"

namespace game::test {
namespace {

class TouchHelpersTest : public ScenesTest {};

TEST_F(TouchHelpersTest, TouchesAreCopiedIntoSeparateListsAndNeverMissing) {
  runtime.step();
  // With no finger down the result is an empty list, so callers can loop over it without a check.
  EXPECT_TRUE(InputHelper::GetTouches().empty());

  TouchCreator fresh;
  // A creator with nothing set still makes a complete touch, so a test need only set what it cares
  // about.
  const engine::Touch blank = fresh.Create();
  EXPECT_EQ(blank.fingerId, 0);
  EXPECT_EQ(blank.phase, engine::TouchPhase::Began);
  EXPECT_EQ(blank.position, engine::Vec2{});
  EXPECT_EQ(blank.tapCount, 0);

  fresh.fingerId(4);
  fresh.position({300, 200});
  InjectTouch(input(), fresh.Create());
  runtime.step();
  std::vector<engine::Touch> one = InputHelper::GetTouches();
  std::vector<engine::Touch> two = InputHelper::GetTouches();
  ASSERT_EQ(one.size(), 1u);
  ASSERT_EQ(two.size(), 1u);
  // Each call returns a list with its own storage, so a caller may change one without touching
  // another's.
  EXPECT_NE(one.data(), two.data());
  EXPECT_EQ(one[0].fingerId, 4);
  EXPECT_EQ(one[0].position, two[0].position);
}

TEST_F(TouchHelpersTest, InjectedTouchesMoveTheJoystickAxes) {
  engine::Object* pad = runtime.createObject("Stick");
  pad->transform().setPosition({200, 200, 0});
  auto* stick = pad->addComponent<engine::OnScreenJoystick>();
  stick->setRadius(100);
  runtime.step();

  TouchCreator finger;
  finger.fingerId(9);
  finger.position({200, 200});
  InjectTouch(input(), finger.Create());
  // The press gets its own frame, so the stick has hold of finger 9 before it moves.
  runtime.step();
  finger.phase(engine::TouchPhase::Moved);
  // The finger is (50, 100) from the centre, about 111.8 long and so beyond the radius of 100. The
  // stick keeps the direction at full length: 50 / 111.8 = 0.447 and 100 / 111.8 = 0.894.
  finger.position({250, 300});
  InjectTouch(input(), finger.Create());
  runtime.step();
  EXPECT_NEAR(stick->horizontal(), 0.447f, 0.01f);
  EXPECT_NEAR(stick->vertical(), 0.894f, 0.01f);
  ASSERT_EQ(InputHelper::GetTouches().size(), 1u);
  EXPECT_EQ(InputHelper::GetTouches()[0].phase, engine::TouchPhase::Moved);

  finger.phase(engine::TouchPhase::Ended);
  InjectTouch(input(), finger.Create());
  runtime.step();
  EXPECT_EQ(stick->value(), engine::Vec2{});
}

TEST_F(TouchHelpersTest, TheHelperOutlivesItsSceneWithoutTheObjectsAroundIt) {
  engine::Object* helpers = runtime.createObject("Helpers");
  engine::Object* helper = runtime.createObject("Input Helper", helpers);
  helper->addComponent<InputHelper>();
  runtime.step();
  // The helper marks its own object as persistent although it began as a child; the parent must
  // not be kept along with it.
  EXPECT_TRUE(helper->isPersistent());
  EXPECT_FALSE(helpers->isPersistent());
}

}  // namespace
}  // namespace game::test
