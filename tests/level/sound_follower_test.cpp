// Sound followers keep their source at the effects level, whoever else writes the volume.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/scene/scene.h"
#include "level/sound_slider.h"

namespace game::test {
namespace {

TEST(SoundFollower, PutsBackTheEffectsLevelAfterAnyOtherWriteAndFollowsItsChanges) {
  const float kept = OptionsSounds::VV;
  engine::Runtime rt;
  auto follower = [&] {
    engine::Object* o = rt.createObject("Source");
    auto* s = o->addComponent<engine::AudioSource>();
    o->addComponent<SoundSlider>();
    return s;
  };
  engine::AudioSource* a = follower();
  engine::AudioSource* b = follower();
  OptionsSounds::VV = 0.4f;
  rt.stepFrames(3);
  EXPECT_FLOAT_EQ(a->volume(), 0.4f);
  EXPECT_FLOAT_EQ(b->volume(), 0.4f);

  b->setVolume(0.9f);  // some other script
  rt.step();
  EXPECT_FLOAT_EQ(a->volume(), 0.4f);
  EXPECT_FLOAT_EQ(b->volume(), 0.4f) << "the next frame puts the effects level back";

  OptionsSounds::VV = 0.6f;
  rt.step();
  EXPECT_FLOAT_EQ(a->volume(), 0.6f);
  EXPECT_FLOAT_EQ(b->volume(), 0.6f);
  OptionsSounds::VV = kept;
}

// The followers are looked at together, and a frame in which nothing they read changed passes
// over all of them: each change below must still reach the followers it concerns, and only them.
TEST(SoundFollower, FollowersTurnedOffComingBackJoiningOrLeavingAreEachHandledInTheirFrame) {
  const float kept = OptionsSounds::VV;
  engine::Runtime rt;
  auto follower = [&](const char* name) {
    engine::Object* o = rt.createObject(name);
    auto* s = o->addComponent<engine::AudioSource>();
    o->addComponent<SoundSlider>();
    return s;
  };
  engine::AudioSource* a = follower("A");
  engine::AudioSource* b = follower("B");
  OptionsSounds::VV = 0.4f;
  rt.stepFrames(3);

  // Turned off, a follower leaves its source alone; turned on again, it follows at once.
  b->object().getComponent<SoundSlider>()->setEnabled(false);
  OptionsSounds::VV = 0.5f;
  rt.step();
  EXPECT_FLOAT_EQ(a->volume(), 0.5f);
  EXPECT_FLOAT_EQ(b->volume(), 0.4f) << "a disabled follower does nothing";
  b->object().getComponent<SoundSlider>()->setEnabled(true);
  rt.step();
  EXPECT_FLOAT_EQ(b->volume(), 0.5f) << "enabled again, with nothing else changed";

  // The same for an object turned off and on.
  b->object().setActive(false);
  OptionsSounds::VV = 0.7f;
  rt.step();
  EXPECT_FLOAT_EQ(b->volume(), 0.5f);
  b->object().setActive(true);
  rt.step();
  EXPECT_FLOAT_EQ(b->volume(), 0.7f);

  // One that joins late follows from its first frame; one destroyed is forgotten.
  engine::AudioSource* c = follower("C");
  rt.step();
  EXPECT_FLOAT_EQ(c->volume(), 0.7f);
  rt.destroy(&a->object());
  rt.step();
  c->setVolume(0.1f);
  rt.step();
  EXPECT_FLOAT_EQ(c->volume(), 0.7f) << "the others still follow";
  OptionsSounds::VV = kept;
}

}  // namespace
}  // namespace game::test
