// The first-person player: walking, looking, preset states, footsteps and the pause switch.
#include <gtest/gtest.h>

#include "engine/input/character_mover.h"
#include "engine/input/first_person.h"
#include "engine/input/footsteps.h"
#include "engine/input/input.h"
#include "engine/input/on_screen_controls.h"
#include "engine/input/player_events.h"
#include "engine/scene/runtime.h"

namespace engine {
namespace {

// A body on flat ground at y = 0 that records what it was asked to do.
class FlatGroundMover : public Component, public CharacterMover {
 public:
  // Motion below the ground is cut off at y = 0; x and z pass unchanged. The result is 0 even when
  // the ground stopped the body.
  unsigned move(Vec3 motion) override {
    Vec3 p = transform().position() + motion;
    if (p.y < 0) p.y = 0;
    transform().setPosition(p);
    return 0;
  }
  // The small tolerance keeps rounding in the height from reading as being in the air.
  bool isGrounded() const override { return transform().position().y <= 0.001f; }
  void teleport(Vec3 position) override {
    ++teleports;
    transform().setPosition(position);
  }
  // Counted so that a test can tell a teleport from an ordinary move to the same place.
  int teleports = 0;
};

class FirstPersonTest : public ::testing::Test {
 protected:
  // The member initializers below have already run when this body starts, so the player, the
  // camera object and the event handler exist by now.
  FirstPersonTest() {
    // Only injected touches should count in these tests, not ones made from the mouse.
    input.setMouseEmulatesTouches(false);
    player->addComponent<FlatGroundMover>();
    playerInput = player->addComponent<FirstPersonInput>();
    controller = player->addComponent<FirstPersonController>();
    steps = player->addComponent<Footsteps>();
    camera = cameraObject->addComponent<FirstPersonCamera>();
    cameraObject->transform().setLocalPosition({0, 1.6f, 0});
    Object* padObject = rt.createObject("Touch Pad");
    padObject->transform().setPosition({960, 360, 0});
    // Centred on (960, 360) and 640 x 720 in size, the pad covers x from 640 to 1280. Touches that
    // begin at x = 900 land on it, while the joystick at (200, 200) lies outside.
    pad = padObject->addComponent<TouchPad>();
    pad->setSize({640, 720});
    playerInput->setLookPad(pad);
    // One frame lets the components start before a test gives them input.
    rt.step();
  }

  // Must stay the first member: the input, the objects and the handler below are all taken from it
  // while the fixture is being built.
  Runtime rt;
  Input& input = Input::of(rt);
  Object* player = rt.createObject("Player");
  // A child of the player, so turning the body turns the camera as well; the camera itself adds
  // only what is its own.
  Object* cameraObject = rt.createObject("Camera", player);
  Object* handlerObject = rt.createObject("Events");
  PlayerEventHandler* events = handlerObject->addComponent<PlayerEventHandler>();
  FirstPersonInput* playerInput = nullptr;
  FirstPersonController* controller = nullptr;
  FirstPersonCamera* camera = nullptr;
  Footsteps* steps = nullptr;
  TouchPad* pad = nullptr;
};

TEST_F(FirstPersonTest, WalksAtItsSpeedAndStatesScaleIt) {
  input.setAxis("Vertical", 1);
  rt.stepSeconds(1);
  // One second at the plain speed of 2.5 units a second.
  EXPECT_NEAR(player->transform().position().z, 2.5f, 0.05f);
  EXPECT_TRUE(controller->isMoving());

  EXPECT_TRUE(controller->setStateActive("Run", true));
  EXPECT_FALSE(controller->setStateActive("Flying", true));  // unknown: nothing changes
  float before = player->transform().position().z;
  rt.stepSeconds(1);
  // "Run" doubles the speed, 2.5 x 2 = 5. The refused "Flying" has no part in it.
  EXPECT_NEAR(player->transform().position().z - before, 5.0f, 0.05f);
  controller->setStateActive("Drunk", true);  // both: the multipliers multiply
  EXPECT_FLOAT_EQ(controller->speed(), 2.5f * 2.0f * 0.7f);
  controller->setStateActive("Run", false);
  // Taking one state away leaves the factor of the other: 2.5 x 0.7 = 1.75.
  EXPECT_FLOAT_EQ(controller->speed(), 2.5f * 0.7f);
}

TEST_F(FirstPersonTest, TheJoystickWinsOverTheKeysWhileHeld) {
  Object* stickObject = rt.createObject("Touch Joystick");
  stickObject->transform().setPosition({200, 200, 0});
  auto* stick = stickObject->addComponent<OnScreenJoystick>();
  playerInput->setJoystick(stick);
  // The key axis stays at 1 for the whole test. While the stick is held the input is (1, 0) and
  // not (1, 1), so the two are not added; on release the keys count again.
  input.setAxis("Vertical", 1);
  input.injectTouch(0, TouchPhase::Began, {300, 200});  // full right
  rt.step();
  EXPECT_EQ(playerInput->moveInput(), Vec2(1, 0));
  input.injectTouch(0, TouchPhase::Ended, {300, 200});
  rt.step();
  EXPECT_EQ(playerInput->moveInput(), Vec2(0, 1));
}

TEST_F(FirstPersonTest, LookTurnsTheBodyAndPitchesTheCameraWithinLimits) {
  playerInput->setLookSensitivity(2, 4);
  input.injectTouch(0, TouchPhase::Began, {900, 300});
  rt.step();
  input.injectTouch(0, TouchPhase::Moved, {1000, 300});  // 100 px right: 100 x 2 x 0.05 = 10 degrees
  rt.step();
  EXPECT_NEAR(player->transform().eulerAngles().y, 10, 0.01f);
  input.injectTouch(0, TouchPhase::Moved, {1000, 320});  // 20 px up: looks up 20 x 4 x 0.05 = 4 degrees
  rt.step();
  EXPECT_NEAR(camera->pitch(), -4, 0.01f);
  // The finger is now far above the pad but still steers, because it went down on it. 1680 px x 4
  // x 0.05 would be 336 degrees, cut to the limit of 90.
  input.injectTouch(0, TouchPhase::Moved, {1000, 2000});  // far up: stops at the limit
  rt.step();
  EXPECT_NEAR(camera->pitch(), -90, 0.01f);

  // A seat's narrow limits, around the heading the body has now.
  camera->setLookLimits({30, -30}, {-45, 45});
  // 1000 px to the right would be 100 degrees, cut to 45. The limit counts from the heading of 10
  // degrees at the time it was set, so the body ends at 10 + 45 = 55.
  input.injectTouch(0, TouchPhase::Moved, {2000, 2000});
  rt.step();
  EXPECT_NEAR(camera->yaw(), 45, 0.01f);
  EXPECT_NEAR(player->transform().eulerAngles().y, 55, 0.01f);
  // The finger did not move up or down here; the pitch kept from before, -90, is itself brought
  // inside the new limits.
  EXPECT_NEAR(camera->pitch(), -30, 0.01f);
}

TEST_F(FirstPersonTest, TheCameraKeepsItsPitchAndRollWhateverElseTurnsIt) {
  input.injectTouch(0, TouchPhase::Began, {900, 300});
  rt.step();
  input.injectTouch(0, TouchPhase::Moved, {900, 325});  // 25 px up: 25 x 5 x 0.05 = 6.25 degrees
  rt.step();
  const Quat pitched = cameraObject->transform().localRotation();
  // Looking up is a negative pitch, and the transform reports angles from 0 to 360, so -6.25 reads
  // as 353.75.
  EXPECT_NEAR(cameraObject->transform().localEulerAngles().x, 360 - 6.25f, 0.01f);
  // Held still, it stays; turned by something else between frames, it turns back.
  rt.step();
  EXPECT_EQ(cameraObject->transform().localRotation(), pitched);
  // The camera writes its rotation from the angles it keeps, so a change from outside is gone
  // after one frame. The comparison is exact: nothing may creep in from frame to frame.
  cameraObject->transform().setLocalRotation(Quat::euler({20, 30, 0}));
  rt.step();
  EXPECT_EQ(cameraObject->transform().localRotation(), pitched);
  // A rolling state rolls it to and fro, frame after frame.
  EXPECT_TRUE(camera->setStateActive("Drunk", true));
  rt.stepSeconds(0.5);
  const Quat rolled = cameraObject->transform().localRotation();
  EXPECT_NE(rolled, pitched);
  rt.step();
  // A second comparison one frame later shows that the roll is still going on and is not just a
  // fixed tilt.
  EXPECT_NE(cameraObject->transform().localRotation(), rolled);
}

TEST_F(FirstPersonTest, PauseFreezesWalkingLookingAndSteps) {
  input.setAxis("Vertical", 1);
  rt.stepSeconds(1);
  int stepsBefore = steps->stepCount();
  EXPECT_EQ(stepsBefore, 2);  // one step per 0.5 s, the first after a full interval
  Vec3 where = player->transform().position();
  events->setPause(true);
  input.injectTouch(0, TouchPhase::Began, {900, 300});
  rt.step();
  // Without the pause, 200 px x 5 x 0.05 would turn the body by 50 degrees.
  input.injectTouch(0, TouchPhase::Moved, {1100, 300});
  rt.stepSeconds(1);
  EXPECT_EQ(player->transform().position(), where);
  EXPECT_NEAR(player->transform().eulerAngles().y, 0, 0.01f);
  EXPECT_EQ(steps->stepCount(), stepsBefore);
  events->setPause(false);
  // The axis was never let go, so walking resumes as soon as the pause ends.
  rt.stepSeconds(1);
  EXPECT_GT(player->transform().position().z, where.z);
}

TEST_F(FirstPersonTest, FootstepIntervalAndStates) {
  input.setAxis("Vertical", 1);
  steps->setTimeInterval(0.3f);
  rt.stepSeconds(3);
  // 3 s / 0.3 s = 10 steps; one either way is allowed for rounding at the end of the last
  // interval.
  EXPECT_NEAR(steps->stepCount(), 10, 1);
  steps->setStateActive("Drunk", true);
  EXPECT_FLOAT_EQ(steps->effectiveInterval(), 0.3f * 1.3f);
  steps->setTimeInterval(0);  // never a step every frame
  // "Drunk" is still active, and the result is 0.05 rather than 0.05 x 1.3, so the lower bound is
  // applied after the state's factor.
  EXPECT_FLOAT_EQ(steps->effectiveInterval(), 0.05f);
  input.setAxis("Vertical", 0);
  int now = steps->stepCount();
  rt.stepSeconds(1);
  EXPECT_EQ(steps->stepCount(), now);  // standing still
}

TEST_F(FirstPersonTest, TeleportGoesThroughTheBodyAndDefaultsComeBack) {
  controller->teleport({5, 0, 5});
  // The count shows that the controller used the body's own teleport and did not write the
  // transform past it.
  EXPECT_EQ(player->getComponent<FlatGroundMover>()->teleports, 1);
  EXPECT_EQ(player->transform().position(), Vec3(5, 0, 5));

  playerInput->setLookSensitivity(7, 7);
  controller->makeCurrentValuesDefault();
  playerInput->setLookSensitivity(1, 1);
  controller->setStateActive("Run", true);
  // Restoring brings back the saved sensitivity and also the state: "Run" was off when the
  // defaults were taken and is off again.
  controller->restoreDefaultValues();
  EXPECT_EQ(playerInput->lookSensitivity(), Vec2(7, 7));
  EXPECT_FALSE(controller->isStateActive("Run"));
}

// The game's pause bridge: answers the wrapper, and forwards to the handler's pause.
class Bridge : public Component, public PauseValueHandler {
 public:
  // Must be set before the component is enabled, because onEnable and onDisable use it unchecked.
  PlayerEventHandler* handler = nullptr;
  int writes = 0;
  bool readPauseWrapper() override { return handler->pause(); }
  void writePauseWrapper(bool v) override {
    ++writes;
    handler->setPauseWrapper(v);  // a careless bridge loops back; must not recurse
  }
  void onEnable() override { handler->registerPauseHandler(*this); }
  void onDisable() override { handler->unregisterPauseHandler(*this); }
};

TEST_F(FirstPersonTest, PauseWrapperGoesToTheRegisteredBridge) {
  events->setPauseWrapper(true);  // nobody registered: the plain pause
  EXPECT_TRUE(events->pause());
  events->setPause(false);

  // Created inactive so that onEnable doesn't run before the handler is set; setActive(true) then
  // does the registering.
  Object* o = rt.createObject("Bridge", nullptr, false);
  auto* bridge = o->addComponent<Bridge>();
  bridge->handler = events;
  o->setActive(true);
  EXPECT_TRUE(events->hasPauseHandler());
  events->setPauseWrapper(true);
  // The bridge calls setPauseWrapper again from inside its write. A count of 1 shows that this
  // inner call did not come back to the bridge.
  EXPECT_EQ(bridge->writes, 1);
  EXPECT_TRUE(events->pause());
  EXPECT_TRUE(events->pauseWrapper());
  EXPECT_TRUE(PlayerEventHandler::isPlayerPaused(rt));

  // Destroying the object disables the bridge, which takes it off the handler. The next write
  // falls back to the plain pause.
  rt.destroy(o);  // a destroyed bridge is not called
  events->setPauseWrapper(false);
  EXPECT_EQ(bridge->writes, 1);
  EXPECT_FALSE(events->pause());
}

}  // namespace
}  // namespace engine
