// On-screen touch controls placed on a HUD canvas, next to UI buttons.
#include "engine/data/fields.h"
#include "engine/input/on_screen_controls.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_tree.h"
#include "ui_fixture.h"

namespace engine::test {
namespace {

class ControlsTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    hud = canvas();
    // The stick: 200 x 200 at the bottom-left, centred on (200, 200), with a knob.
    stickObject = element(hud, {-440, -160}, {200, 200}, "Touch Joystick");
    stick = stickObject->addComponent<OnScreenJoystick>();
    stickObject->addComponent<Image>();
    knob = image(stickObject, {}, {60, 60}, "Knob");
    stickObjectHandleField();
    // The look pad: the right half of the screen, no graphic.
    Object* padObject = element(hud, {320, 0}, {640, 720}, "Touch Pad");
    pad = padObject->addComponent<TouchPad>();
    // A pause button over the pad's top-right corner.
    pause = image(hud, {560, 280}, {100, 100}, "Pause")->object().addComponent<Button>();
    pause->onClick.addListener([this] { ++pauses; });
    rt.step();
  }
  void stickObjectHandleField() {
    // The knob is set through the scene field, as a level file would.
    FieldRef handle;
    ASSERT_TRUE(findField(*stick, "handle", handle));
    ASSERT_TRUE(handle.assignObject(&knob->object()));
  }

  Object* hud = nullptr;
  Object* stickObject = nullptr;
  OnScreenJoystick* stick = nullptr;
  Image* knob = nullptr;
  TouchPad* pad = nullptr;
  Button* pause = nullptr;
  int pauses = 0;
};

TEST_F(ControlsTest, JoystickReadsTheFingerInItsRectAndMovesItsKnob) {
  EXPECT_EQ(stick->screenArea().center(), Vec2(200, 200));
  input.injectTouch(0, TouchPhase::Began, {250, 200});
  rt.step();
  EXPECT_EQ(stick->value(), Vec2(0.5f, 0));
  input.injectTouch(0, TouchPhase::Moved, {200, 500});  // far above: the value stops at 1
  rt.step();
  EXPECT_EQ(stick->value(), Vec2(0, 1));
  EXPECT_EQ(knob->object().transform().position(), Vec3(200, 300, 0));
  input.injectTouch(0, TouchPhase::Ended, {200, 500});
  rt.step();
  EXPECT_EQ(stick->value(), Vec2(0, 0));
  EXPECT_EQ(knob->object().transform().position(), Vec3(200, 200, 0));
}

TEST_F(ControlsTest, OnAHudScaledToTheScreenTheSticksReachGrowsWithIt) {
  hud->getComponent<Canvas>()->setReferenceResolution({640, 360});  // twice the size on 1280 x 720
  rt.step();
  Vec2 centre = stick->screenArea().center();
  EXPECT_EQ(stick->screenArea().size(), Vec2(400, 400));
  input.injectTouch(0, TouchPhase::Began, centre + Vec2{150, 0});
  rt.step();
  EXPECT_EQ(stick->value(), Vec2(0.75f, 0)) << "100 units of radius are 200 pixels";
  Vec3 knobAt = knob->object().transform().position();
  EXPECT_NEAR(knobAt.x - centre.x, 150, 1e-3f) << "the knob stays under the finger";
}

TEST_F(ControlsTest, SwitchedOffAndHiddenSticks) {
  input.injectTouch(0, TouchPhase::Began, {250, 200});
  rt.step();
  stick->setInteractable(false);  // lets go at once
  EXPECT_EQ(stick->value(), Vec2(0, 0));
  input.injectTouch(1, TouchPhase::Began, {250, 200});
  rt.step();
  EXPECT_FALSE(stick->isHeld());

  std::size_t shown = collectUi(rt).size();
  stick->setVisible(false);
  EXPECT_EQ(collectUi(rt).size(), shown - 2);  // neither the stick's image nor its knob draws
}

TEST_F(ControlsTest, ButtonOverThePadTakesItsTouch) {
  tap({1200, 640});  // on the pause button
  EXPECT_EQ(pauses, 1);
  EXPECT_FALSE(pad->isTouched());

  input.injectTouch(0, TouchPhase::Began, {900, 300});
  rt.step();
  EXPECT_TRUE(pad->isTouched());
  input.injectTouch(0, TouchPhase::Moved, {930, 310});
  rt.step();
  EXPECT_EQ(pad->dragDelta(), Vec2(30, 10));
  rt.step();
  EXPECT_EQ(pad->dragDelta(), Vec2(0, 0));  // held still this frame
}

TEST_F(ControlsTest, TouchRegionPlacesTheStickUnderTheFinger) {
  Object* regionObject = element(hud, {-320, 0}, {640, 720}, "Dynamic Joystick");
  auto* region = regionObject->addComponent<TouchRegion>();
  region->setJoystick(stick);
  rt.step();
  Vec3 home = stickObject->transform().position();

  input.injectTouch(0, TouchPhase::Began, {400, 500});
  rt.step();
  EXPECT_EQ(stick->fingerId(), 0);
  EXPECT_EQ(stick->screenArea().center(), Vec2(400, 500));
  EXPECT_EQ(stick->value(), Vec2(0, 0));
  input.injectTouch(0, TouchPhase::Moved, {350, 500});
  rt.step();
  EXPECT_EQ(stick->value(), Vec2(-0.5f, 0));
  input.injectTouch(0, TouchPhase::Ended, {350, 500});
  rt.step();
  // It stays where it was placed until something puts it back (the option switched off).
  EXPECT_EQ(stick->screenArea().center(), Vec2(400, 500));
  stickObject->transform().setPosition(home);
  rt.step();
  EXPECT_EQ(stick->screenArea().center(), Vec2(200, 200));

  // An inert stick is not placed.
  stick->setInteractable(false);
  input.injectTouch(1, TouchPhase::Began, {400, 500});
  rt.step();
  EXPECT_EQ(stick->screenArea().center(), Vec2(200, 200));
}

}  // namespace
}  // namespace engine::test
