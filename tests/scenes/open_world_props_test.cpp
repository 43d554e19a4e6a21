// The open world's sky, weather, dust and parked-car props.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/data/asset.h"
#include "engine/physics/shape_colliders.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/render_world.h"
#include "engine/scene/transform.h"
#include "level/sound_slider.h"
#include "scenes/car_props.h"
#include "scenes/open_world_weather.h"
#include "tests/scenes/scenes_fixture.h"

namespace game::test {
namespace {

// Builds one prop at a time in the runtime, sets its public fields, runs it for a stated time and
// reads back what it did to materials, sounds, animators or colliders. The props that depend on
// distance are tested with an object tagged "Player", which is moved and followed by a step before
// the tap. Animator controllers and the alarm clip come by name from the global asset registry.
class OpenWorldPropsTest : public ScenesTest {
 protected:
  engine::Animator* animatorWith(engine::Object* o, const char* controller) {
    auto* a = o->addComponent<engine::Animator>();
    a->setController(engine::AssetRegistry::global().find<engine::AnimatorController>(controller));
    // EXPECT and not ASSERT, because a fatal assertion needs a function that returns void.
    EXPECT_TRUE(a->controller()) << controller;
    return a;
  }
  engine::Object* player() {
    engine::Object* p = runtime.createObject("Player");
    p->setTag("Player");
    return p;
  }
};

TEST_F(OpenWorldPropsTest, TheSkyTurnsAndWrapsAt359) {
  auto sky = std::make_shared<engine::Material>();
  // The component is not handed the material; it reaches it through the skybox in the render
  // settings.
  engine::RenderWorld::of(runtime).settings().skybox = sky;
  auto* turn = runtime.createObject("Sky")->addComponent<NEWTESTSOLUTION>();
  // Reading 7 after 10 s means about 0.7 degrees a second, or 0.012 a frame at 60 frames a second.
  // So 358.99 passes 359 in the first frame and restarts near 0.
  turn->tim = 358.99f;
  runtime.stepFrames(2);
  EXPECT_LT(turn->tim, 0.1f);
  EXPECT_FLOAT_EQ(sky->getFloat("_Rotation"), turn->tim);
  runtime.stepSeconds(10);
  EXPECT_NEAR(sky->getFloat("_Rotation"), 7.0f, 0.1f);
}

TEST_F(OpenWorldPropsTest, WeatherThinsOutHidesItselfAndItsSoundFadesOnce) {
  // A static shared with other tests. The value 0.5 differs from both silence and full volume, so
  // the checks can tell which component set the volume last.
  OptionsSounds::VV = 0.5f;
  // Created inactive so that the components are in place and configured before setActive(true)
  // starts them.
  engine::Object* rain = runtime.createObject("Rain", nullptr, false);
  auto* effect = rain->addComponent<engine::ParticleSystem>();
  effect->fullRate = WeaterDis::kFullEmission;
  for (int i = 0; i < 10; ++i) runtime.createObject("Drop", rain)->addComponent<engine::MeshRenderer>();
  auto* source = rain->addComponent<engine::AudioSource>();
  rain->addComponent<SoundSlider>();
  auto* fade = rain->addComponent<WeaterDis>();
  fade->speed = 100;  // 500 down to 1 in about 5 s
  rain->setActive(true);
  EXPECT_FLOAT_EQ(source->minDistance(), 0);

  runtime.stepSeconds(0.1);
  EXPECT_NEAR(source->volume(), 0.6f, 0.05f);  // the fade: 4 a second
  // After 0.6 s the fade alone would have gone from 1 past 0 (4 x 0.6 = 2.4), so a reading of 0.5
  // has to come from the slider.
  runtime.stepSeconds(0.5);
  EXPECT_FLOAT_EQ(source->volume(), 0.5f);  // the effects volume took over
  runtime.stepSeconds(1.0);
  EXPECT_FLOAT_EQ(source->volume(), 0.5f);  // and keeps it: no second fade
  int drawing = 0;
  for (auto* r : rain->getComponentsInChildren<engine::MeshRenderer>()) drawing += r->enabled();
  // 340 / 500 is 0.68, which for ten drops leaves 7 drawing.
  EXPECT_EQ(drawing, 7);  // about 340 of 500 a second after 1.6 s
  // This brings the total to 5.1 s, just past the 4.99 s that 499 units take at 100 a second.
  runtime.stepSeconds(3.5);
  EXPECT_FALSE(rain->activeSelf());

  rain->setActive(true);  // shown again: a fresh start
  EXPECT_FLOAT_EQ(fade->tim, WeaterDis::kFullEmission);
  runtime.stepSeconds(0.1);
  EXPECT_LT(source->volume(), 0.7f);
}

TEST_F(OpenWorldPropsTest, DustShowsOneBoxAndStopsUnlessRepeating) {
  auto* dust = runtime.createObject("Dust")->addComponent<BoxDust>();
  for (int i = 0; i < 4; ++i) dust->allbox.push_back(runtime.createObject("Box " + std::to_string(i)));
  dust->Timee = 1;
  runtime.stepSeconds(0.2);
  auto shown = [&] {
    int n = 0;
    for (auto& b : dust->allbox) n += b->activeSelf();
    return n;
  };
  EXPECT_EQ(shown(), 1);
  EXPECT_TRUE(dust->allbox[dust->rand]->activeSelf());
  // Switching the boxes on by hand is the marker: another pick would leave one showing. Waiting 2
  // s, twice Timee, gives it the time to happen.
  for (auto& b : dust->allbox) b->setActive(true);
  runtime.stepSeconds(2);
  EXPECT_EQ(shown(), 4);  // stopped after its one pick

  auto* empty = runtime.createObject("No Dust")->addComponent<BoxDust>();
  empty->time = true;
  runtime.stepSeconds(0.5);  // nothing to pick from: no fault
}

TEST_F(OpenWorldPropsTest, CarDoorOpensOnTheSecondTapWithinTwoMetres) {
  engine::Object* p = player();
  engine::Object* car = runtime.createObject("Car");
  // The door is found by this name when its angle is read below.
  runtime.createObject("Door", car);
  auto* anim = animatorWith(car, "car_door");
  auto* door = car->addComponent<CarOpen>();
  p->transform().setPosition({2.5f, 0, 0});
  runtime.step();
  door->onPointerDown();
  EXPECT_FALSE(door->close);  // out of reach: nothing
  p->transform().setPosition({1.5f, 0, 0});
  runtime.step();
  // In reach, the first tap only sets close; the second one sets the animator's "o".
  door->onPointerDown();
  EXPECT_FALSE(anim->getBool("o"));
  EXPECT_TRUE(door->close);
  door->onPointerDown();
  EXPECT_TRUE(anim->getBool("o"));
  runtime.stepSeconds(1);
  // Euler angles are read from 0 to 360, so 290 is a swing of 70 degrees in the negative
  // direction.
  EXPECT_NEAR(car->transform().find("Door")->localEulerAngles().y, 290, 1);  // swung open
}

TEST_F(OpenWorldPropsTest, CarAlarmRingsForThreeSecondsWhenTappedClose) {
  engine::Object* p = player();
  engine::Object* car = runtime.createObject("Car");
  runtime.createObject("Lights", car);
  auto* anim = animatorWith(car, "car_alarm");
  auto* source = car->addComponent<engine::AudioSource>();
  auto* alarm = car->addComponent<carAlaram>();
  alarm->sourcea = source;
  alarm->alaramsoound = engine::AssetRegistry::global().find<engine::AudioClip>("ring");
  ASSERT_TRUE(alarm->alaramsoound);
  // The two distances, 6 and then 4, lie on either side of the alarm's reach.
  p->transform().setPosition({6, 0, 0});
  runtime.step();
  alarm->onPointerDown();
  runtime.step();
  EXPECT_FALSE(anim->getBool("o"));
  p->transform().setPosition({4, 0, 0});
  runtime.step();
  alarm->onPointerDown();
  runtime.stepSeconds(0.2);
  EXPECT_TRUE(anim->getBool("o"));
  EXPECT_TRUE(source->isPlaying());  // the alarm animation called alaram()
  // With the 0.2 s above, 3.2 s have passed since the tap.
  runtime.stepSeconds(3);
  EXPECT_FALSE(anim->getBool("o"));
}

TEST_F(OpenWorldPropsTest, BlockingColliderGrowsBySizeOnEachAxis) {
  engine::Object* wall = runtime.createObject("Wall");
  auto* box = wall->addComponent<engine::BoxCollider>();
  box->size = {1, 2, 3};
  wall->addComponent<BlockCar>();
  runtime.step();
  // Each axis gains 2 whatever its length; a scale factor could not turn 1, 2, 3 into 3, 4, 5.
  EXPECT_EQ(box->size, engine::Vec3(3, 4, 5));
}

}  // namespace
}  // namespace game::test
