// A scene file with the game's sound set-up: the manager's tree, a music source and the ears.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/audio/register_audio.h"
#include "engine/audio/sound_groups.h"
#include "engine/data/scene_file.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

// Loads scene text through the component and asset registries, steps the runtime once and then
// checks what can be heard. The registries fill a LoadContext, which the loader uses to turn type
// names into components and clip names into assets. Once loaded, SoundGroupManager::current gives
// the manager, which builds its groups as objects beneath its own, so they can be reached by path
// as well as through its calls.
TEST(AudioScene, LoadsPlaysOnAwakeAndPlaysGroupsFromTheAuthoredSet) {
  ComponentRegistry components;
  registerAudioComponents(components);
  AssetRegistry assets;
  registerAudioAssets(assets, HORROR_CONTENT_DIR);
  LoadContext context;
  context.components = &components;
  context.assets = &assets;

  // Declared after the registries, so it is destroyed before them, together with the objects
  // loaded into it.
  Runtime runtime;
  std::string error;
  ASSERT_TRUE(loadSceneText(runtime, R"({"objects": [
      {"name": "SoundGroups", "components": [{"type": "SoundGroupManager", "fields": {"groups": "default", "masterVolume": 0.8}}]},
      {"name": "Camera", "components": [{"type": "AudioListener"}]},
      {"name": "MainMusic", "components": [{"type": "AudioSource", "fields": {"clip": "music", "loop": true, "volume": 0.5}}]},
      {"name": "Phone", "transform": {"position": [1, 0, 0]},
       "components": [{"type": "AudioSource", "fields": {"clip": "ring", "playOnAwake": false, "spatialBlend": 1,
                                                          "minDistance": 0.62, "maxDistance": 1.67}}]}]})",
                            "audio.json", error, nullptr, context))
      << error;
  runtime.step();

  auto* music = runtime.find("MainMusic")->getComponent<AudioSource>();
  EXPECT_TRUE(music->isPlaying());
  // The source's own volume and nothing else: the manager's masterVolume of 0.8 does not scale a
  // source outside its groups, or this would read 0.4.
  EXPECT_FLOAT_EQ(music->audibleGain(), 0.5f);
  auto* phone = runtime.find("Phone")->getComponent<AudioSource>();
  EXPECT_FALSE(phone->isPlaying());
  phone->play();
  // The phone is 1 unit from the camera, which has no position given. With a spatial blend of 1,
  // the roll-off between 0.62 and 1.67 is the whole gain.
  EXPECT_NEAR(phone->audibleGain(), distanceGain(1, 0.62f, 1.67f), 1e-5f);

  SoundGroupManager* sounds = SoundGroupManager::current(runtime);
  ASSERT_NE(sounds, nullptr);
  EXPECT_FLOAT_EQ(sounds->masterVolume(), 0.8f);
  // Plays one named variation of the group at the phone's place.
  EXPECT_TRUE(sounds->playAt("fx", *runtime.find("Phone"), 1, "static"));
  EXPECT_TRUE(sounds->isGroupPlaying("fx"));
  // The lookup game code does: the variation object by name under the root, with its clip.
  Object* paper = runtime.find("SoundGroups/fx/paper");
  ASSERT_NE(paper, nullptr);
  // Compares pointers: the variation shares the clip held by the registry and has no copy of its
  // own.
  EXPECT_EQ(paper->getComponent<AudioSource>()->clip(), assets.find<AudioClip>("paper"));

  // A clip name that climbs out of its folder fails the whole load, and the error gives the
  // reason.
  ASSERT_FALSE(loadSceneText(runtime, R"({"objects": [{"components": [{"type": "AudioSource", "fields": {"clip": "../secret"}}]}]})",
                             "bad.json", error, nullptr, context));
  EXPECT_NE(error.find("refused asset name"), std::string::npos) << error;
}

TEST(AudioScene, AScreenThatNamesTheGroupsItUsesBuildsOnlyThoseAndTheirScenesOwn) {
  ComponentRegistry components;
  registerAudioComponents(components);
  AssetRegistry assets;
  registerAudioAssets(assets, HORROR_CONTENT_DIR);
  LoadContext context;
  context.components = &components;
  context.assets = &assets;

  Runtime runtime;
  std::string error;
  ASSERT_TRUE(loadSceneText(runtime, R"({"objects": [
      {"name": "SoundGroups", "components": [{"type": "SoundGroupManager", "fields": {"groups": "default", "use": ["Chat", "Menu"]}}]},
      {"name": "Bell", "parent": "SoundGroups", "components": [{"type": "SoundGroup"}]},
      {"name": "ring", "parent": "SoundGroups/Bell", "components": [{"type": "AudioSource", "fields": {"clip": "ring"}}, {"type": "SoundVariation"}]}]})",
                            "outro.json", error, nullptr, context))
      << error;
  runtime.step();
  SoundGroupManager* sounds = SoundGroupManager::current(runtime);
  ASSERT_NE(sounds, nullptr);
  std::vector<std::string> names;
  for (SoundGroup* g : sounds->groups()) names.push_back(g->object().name());
  // The scene lists "Chat" before "Menu", yet they come out the other way round: "use" selects
  // groups and does not order them.
  EXPECT_EQ(names, (std::vector<std::string>{"Bell", "Menu", "Chat"}));  // the scene's, then the set's in its order
  ASSERT_NE(sounds->group("Chat"), nullptr);
  EXPECT_EQ(sounds->group("Chat")->variations().size(), 3u);
  EXPECT_TRUE(sounds->play("Chat", 1, "typing"));
  EXPECT_TRUE(sounds->play("Bell"));
  // The set does contain "fx", as the test above plays it. It is refused here because "use" leaves
  // it out.
  EXPECT_FALSE(sounds->play("fx", 1, "paper"));  // not asked for
}

}  // namespace
}  // namespace engine
