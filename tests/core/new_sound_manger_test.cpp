/*
 * Checks that NewSoundManger finds sounds by name in the SoundGroups tree and plays them on a
 * source the caller passes in. The tests build a small tree, or none, let a frame pass so that the
 * lookup fills its lists, and then ask for names. The number returned is how many variations were
 * played, 0 when nothing matches.
 */
#include <gtest/gtest.h>

#include "core/custom_singleton.h"
#include "core/new_sound_manger.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_groups.h"
#include "engine/scene/scene.h"

using namespace game;

namespace {

// The sound-group tree: root -> groups -> variations with their clips on audio sources.
engine::Object* variation(engine::Runtime& rt, engine::Object* group, const char* name, double seconds) {
  engine::Object* v = rt.createObject(name, group);
  auto* source = v->addComponent<engine::AudioSource>();
  // Keeps the source from starting by itself in the first frame.
  source->setPlayOnAwake(false);
  source->setClip(engine::AudioClip::silence(seconds, engine::AudioClip::kDefaultRate, name));
  return v;
}

}  // namespace

TEST(NewSoundManger, EveryVariationOfTheNamePlaysOnTheCallersSource) {
  engine::Runtime rt;
  engine::Object* root = rt.createObject(engine::SoundGroupManager::kRootName);
  engine::Object* fx = rt.createObject("fx", root);
  engine::Object* pickups = rt.createObject("pickups", root);
  variation(rt, fx, "gulp", 0.5);
  variation(rt, fx, "takeIt", 0.5);
  variation(rt, pickups, "takeIt", 0.8);
  // This source lies outside the sound tree, so it can only be playing because of the call under
  // test.
  auto* caller = rt.createObject("Money bag")->addComponent<engine::AudioSource>();
  rt.step();  // the lookup builds its lists when its scene starts
  NewSoundManger* lookup = CustomSingleton<NewSoundManger>::Instance();
  rt.step();

  ASSERT_EQ(lookup->all.size(), 2u);
  // Stops the test before list1[2] is read. The order is gulp and takeIt from fx, then takeIt from
  // pickups.
  ASSERT_EQ(lookup->list1.size(), 3u);
  EXPECT_EQ(lookup->list1[2]->name(), "takeIt") << "group by group, in child order";
  EXPECT_EQ(NewSoundManger::PlayOnSource("takeIt", *caller), 2) << "both groups' variations play";
  EXPECT_TRUE(caller->isPlaying());
  EXPECT_EQ(NewSoundManger::PlayOnSource("TakeIt", *caller), 0) << "names compare exactly";
  EXPECT_EQ(NewSoundManger::PlayOnSource("scream", *caller), 0);
}

TEST(NewSoundManger, ASceneWithoutSoundGroupsPlaysNothing) {
  engine::Runtime rt;
  auto* caller = rt.createObject("Prop")->addComponent<engine::AudioSource>();
  CustomSingleton<NewSoundManger>::Instance();
  // The capture must exist before the step, since the missing root is reported when the lookup
  // starts.
  engine::log::Capture capture;
  rt.step();
  EXPECT_EQ(NewSoundManger::PlayOnSource("takeIt", *caller), 0);
  EXPECT_FALSE(caller->isPlaying());
  EXPECT_TRUE(capture.contains("the scene has no object named SoundGroups"));
}
