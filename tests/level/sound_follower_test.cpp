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

}  // namespace
}  // namespace game::test
