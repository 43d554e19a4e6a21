// Tweens: easings, the value and transform tweens, delay, cancel, on-complete and their clocks.
#include <gtest/gtest.h>

#include "engine/anim/anim_system.h"
#include "engine/anim/tween.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

// Checks the easing curves as plain functions, then runs tweens on an object by stepping the
// runtime. A tween call returns a handle that sets its easing, delay, clock and completion
// callback; the runtime's steps then move it along, and it ends by itself, by cancel or with its
// owner. Expected values follow from frame counts at 60 frames a second, mostly with linear easing
// so that elapsed time maps straight to the value.
TEST(Easing, EachCurveStartsAtZeroPassesItsMidpointAndEndsAtOne) {
  struct Case {
    Ease ease;
    float mid;
  };
  // OutExpo at the midpoint is 1 - 2^(-10 * 0.5) = 1 - 1/32, and OutQuad is 1 - 0.5 * 0.5 = 0.75.
  const Case cases[] = {{Ease::Linear, 0.5f}, {Ease::InOutQuad, 0.5f}, {Ease::OutExpo, 1 - 1.0f / 32}, {Ease::OutQuad, 0.75f}};
  for (const Case& c : cases) {
    EXPECT_EQ(evaluateEase(c.ease, 0), 0.0f) << static_cast<int>(c.ease);
    EXPECT_NEAR(evaluateEase(c.ease, 0.5f), c.mid, 1e-6f) << static_cast<int>(c.ease);
    // Compared exactly: the bare OutExpo formula would stop at 1 - 1/1024, and a tween has to land
    // on its target.
    EXPECT_EQ(evaluateEase(c.ease, 1), 1.0f) << static_cast<int>(c.ease);
  }
  // Linear and InOutQuad share the midpoint 0.5. A quarter of the way in they differ: 2 * 0.25 *
  // 0.25 = 0.125 against 0.25.
  EXPECT_NEAR(evaluateEase(Ease::InOutQuad, 0.25f), 0.125f, 1e-6f);
  EXPECT_EQ(evaluateEase(kDefaultEase, 0.5f), 0.75f);
}

struct TweenFixture : ::testing::Test {
  Runtime runtime;
  Object* object = runtime.createObject("Leaf");
};

TEST_F(TweenFixture, ValueTweenStepsEasesEndsExactlyAndCompletes) {
  std::vector<float> steps;
  int completed = 0;
  TweenHandle h = tween::value(*object, 60, 40, 0.5, [&](float v) { steps.push_back(v); }).setEase(Ease::Linear);
  h.onComplete([&] { ++completed; });
  EXPECT_TRUE(h.isRunning());
  runtime.stepFrames(15);
  ASSERT_FALSE(steps.empty());
  EXPECT_NEAR(steps.back(), 50.0f, 1e-3f);  // a quarter second of half a second
  runtime.stepFrames(15);
  EXPECT_EQ(steps.back(), 40.0f);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(h.isRunning());
  runtime.stepFrames(5);
  EXPECT_EQ(completed, 1);
  // One call per frame for the 30 frames of half a second: none when the tween is created and none
  // in the five frames after it ended.
  EXPECT_EQ(steps.size(), 30u);
}

TEST_F(TweenFixture, CancelStopsWhereItIsWithoutCompleting) {
  float value = 0;
  bool completed = false;
  TweenHandle h = tween::value(*object, 0, 1, 1, [&](float v) { value = v; }).onComplete([&] { completed = true; });
  runtime.stepFrames(30);
  float mid = value;
  EXPECT_NEAR(mid, evaluateEase(kDefaultEase, 0.5f), 1e-3f);
  h.cancel();
  EXPECT_FALSE(h.isRunning());
  runtime.stepFrames(60);
  // Exact equality holds because the callback is not called again after cancel.
  EXPECT_EQ(value, mid);
  EXPECT_FALSE(completed);

  // cancelAll: the fix for two door swings fighting over one leaf.
  tween::rotateLocalYaw(object->transform(), 90, 1.5);
  runtime.stepFrames(10);
  tween::cancelAll(*object);
  EXPECT_FALSE(tween::isTweening(*object));
  tween::rotateLocalYaw(object->transform(), 0, 0.5);
  // The first swing would have needed 90 frames and only 46 have passed. Had it survived
  // cancelAll, it would still be pulling the yaw towards 90.
  runtime.stepSeconds(0.6);
  EXPECT_NEAR(object->transform().localEulerAngles().y, 0.0f, 1e-3f);
}

TEST_F(TweenFixture, DelayAndTheTwoClocks) {
  float game = -1, real = -1;
  tween::value(*object, 0, 1, 1, [&](float v) { game = v; }).setDelay(0.5).setEase(Ease::Linear);
  tween::value(*object, 0, 1, 1, [&](float v) { real = v; }).setRealTime().setEase(Ease::Linear);
  runtime.stepFrames(29);
  EXPECT_EQ(game, -1.0f);  // still waiting out its delay
  runtime.time().setTimeScale(0);  // paused: game time stands, real time runs
  // 29 + 31 = 60 frames of real time complete the one-second tween, while the other stays one
  // frame short of the end of its delay.
  runtime.stepFrames(31);
  EXPECT_EQ(game, -1.0f);
  EXPECT_EQ(real, 1.0f);
  runtime.time().setTimeScale(1);
  runtime.stepFrames(31);
  // Game time has now run 29 + 31 frames, 1 s in all; less the 0.5 s delay, that is half of the
  // tween.
  EXPECT_NEAR(game, 0.5f, 1e-3f);
}

TEST_F(TweenFixture, TransformTweensTakeTheirStartWhenTheyBegin) {
  Transform& t = object->transform();
  t.setLocalEulerAngles({0, 350, 0});
  tween::rotateLocalYaw(t, 10, 1).setEase(Ease::Linear);  // the short way, through 0
  runtime.stepFrames(30);
  // The long way round would read 180 here. deltaAngle is used because a yaw just short of 360 is
  // also close to 0.
  EXPECT_NEAR(deltaAngle(0, t.localEulerAngles().y), 0.0f, 0.5f);
  runtime.stepFrames(30);
  EXPECT_NEAR(t.localEulerAngles().y, 10.0f, 1e-3f);

  t.setLocalEulerAngles({0, 30, 0});
  tween::rotateAround(t, Vec3::up(), 90, 1).setEase(Ease::InOutQuad);  // added to the current turn
  runtime.stepSeconds(1.05);
  EXPECT_NEAR(t.localEulerAngles().y, 120.0f, 1e-2f);

  t.setPosition({0, 0, 0});
  tween::move(t, {2, 0, 4}, 0.5).setEase(Ease::Linear).setDelay(0.5);
  t.setPosition({2, 0, 0});  // moved before the tween begins: it starts from here
  runtime.stepSeconds(0.75);
  EXPECT_NEAR(t.position().z, 2.0f, 0.1f);
  // z is halfway to 4 after the delay and 0.25 s of movement. x stays at 2 only if the start was
  // read when the tween began; from the old position it would read 1.
  EXPECT_NEAR(t.position().x, 2.0f, 1e-4f);
}

TEST_F(TweenFixture, ShakeWobblesAndEndsWhereItBegan) {
  Transform& t = object->transform();
  t.setEulerAngles({0, 45, 0});
  Quat start = t.rotation();
  tween::shakeRotation(t, {1, 10, 1}, 2);
  float largest = 0;
  for (int i = 0; i < 60; ++i) {
    runtime.step();
    largest = std::max(largest, angleBetween(start, t.rotation()));
  }
  EXPECT_GT(largest, 2.0f);
  // The yaw may swing by 10 degrees and the other two axes by 1 each, so the combined angle can go
  // slightly over 10.
  EXPECT_LE(largest, 11.0f);
  runtime.stepSeconds(1.1);
  EXPECT_FALSE(tween::isTweening(*object));
  EXPECT_LT(angleBetween(start, t.rotation()), 1e-3f);
}

TEST_F(TweenFixture, OwnersTakeTheirTweensWithThemAndCallbacksMayChain) {
  bool second = false;
  // The callback for the values may be null when only the completion matters. The second tween
  // starts inside the first one's completion, and both fit into 0.3 s.
  tween::value(*object, 0, 1, 0.1, nullptr).onComplete([&] {
    tween::value(*object, 0, 1, 0.1, nullptr).onComplete([&] { second = true; });
  });
  runtime.stepSeconds(0.3);
  EXPECT_TRUE(second);

  int steps = 0;
  tween::value(*object, 0, 1, 5, [&](float) { ++steps; });
  runtime.step();
  runtime.destroy(object);
  runtime.stepFrames(10);
  // The single call came from the step before destroy. The lambda must not run for a destroyed
  // owner, and the tween itself must be gone as well.
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(AnimSystem::find(runtime)->tweenCount(), 0u);
}

}  // namespace
}  // namespace engine
