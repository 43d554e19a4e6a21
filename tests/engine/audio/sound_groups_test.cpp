// The sound-group manager: playing groups and variations, voices, stopping, run-time variations,
// mute and master volumes, and the authored group files.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/audio/register_audio.h"
#include "engine/audio/sound_groups.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

// The tests drive a SoundGroupManager built over this small parsed set and read the outcome back
// through the manager's counts and the AudioWorld's voices and gains. The two clips differ in
// length, 1.0 and 0.25 seconds, which lets tests tell variations apart and time their endings by
// stepping the runtime. The clip registry is local, so the returned set has to work after it is
// gone. The last tests leave the fixture aside and check what the parser refuses and what the
// content folder provides.
std::shared_ptr<SoundGroupSet> testSet() {
  AssetRegistry clips;
  clips.add(AudioClip::kKind, AudioClip::silence(1.0, 8000, "long"));
  clips.add(AudioClip::kKind, AudioClip::silence(0.25, 8000, "short"));
  std::string error;
  auto set = SoundGroupSet::parse(R"({"groups": [
      {"name": "fx", "volume": 0.5, "minDistance": 1, "maxDistance": 11,
       "variations": [{"name": "paper", "clip": "short", "voices": 2}, {"name": "gulp", "clip": "long", "volume": 0.8}]},
      {"name": "Menu", "music": true, "variations": [{"name": "Menu", "clip": "short", "loop": true}]},
      {"name": "door", "variations": [{"name": "door1", "clip": "long"}, {"name": "door2", "clip": "short"}]}]})",
                                  clips, error);
  EXPECT_TRUE(set) << error;
  return set;
}

// Members are built in the order they are declared, so the runtime must stay first: the manager
// and both objects are made from it, and it is destroyed after the other members.
struct GroupsFixture : ::testing::Test {
  Runtime runtime;
  SoundGroupManager* sounds = SoundGroupManager::create(runtime, testSet());
  Object* prop = runtime.createObject("Prop");
  Object* other = runtime.createObject("Other");
};

TEST_F(GroupsFixture, BuildsTheTreeThatGameCodeReads) {
  Object* root = runtime.find(SoundGroupManager::kRootName);
  ASSERT_NE(root, nullptr);
  ASSERT_EQ(root->transform().childCount(), 3);
  // Children keep the order of the file, so index 0 is "fx" here and "paper" one level down.
  Transform* fx = root->transform().child(0);
  EXPECT_EQ(fx->object().name(), "fx");
  ASSERT_EQ(fx->childCount(), 2);
  Object& paper = fx->child(0)->object();
  EXPECT_EQ(paper.name(), "paper");
  ASSERT_NE(paper.getComponent<AudioSource>(), nullptr);
  // 0.25 is the length of "short", which shows that the clip name in the file was resolved to the
  // clip itself.
  EXPECT_DOUBLE_EQ(paper.getComponent<AudioSource>()->clip()->length(), 0.25);
  EXPECT_FALSE(paper.getComponent<AudioSource>()->isPlaying());  // clip holders never play by themselves
  EXPECT_EQ(SoundGroupManager::current(runtime), sounds);
}

TEST_F(GroupsFixture, VoicesAreCountedAndAFullGroupRefusesMore) {
  // "paper" asks for 2 voices and "gulp" names no number, which counts as 1: 2 + 1 = 3.
  EXPECT_EQ(sounds->totalVoices("fx"), 3);
  EXPECT_TRUE(sounds->playAt("fx", *prop, 1, "paper"));
  EXPECT_TRUE(sounds->playAt("fx", *prop, 1, "paper"));
  EXPECT_FALSE(sounds->playAt("fx", *prop, 1, "paper"));  // both of its voices are busy
  EXPECT_EQ(sounds->activeVoices("fx"), 2);
  EXPECT_TRUE(sounds->play("fx"));                        // a random pick finds the free one
  EXPECT_EQ(sounds->activeVoices("fx"), 3);
  // With all three voices busy even an unnamed pick is refused, and no playing voice is cut off to
  // make room.
  EXPECT_FALSE(sounds->play("fx"));
  EXPECT_TRUE(sounds->isGroupPlaying("fx"));
  // Both "paper" voices started at time 0 and last 0.25 s. "gulp" lasts 1.0 s, so it ends only
  // with the 0.75 s step that follows.
  runtime.stepSeconds(0.25);  // the short ones end, the long one plays on
  EXPECT_EQ(sounds->activeVoices("fx"), 1);
  runtime.stepSeconds(0.75);
  EXPECT_EQ(sounds->activeVoices("fx"), 0);
  EXPECT_FALSE(sounds->isGroupPlaying("fx"));
}

TEST_F(GroupsFixture, StopsByObjectByGroupAndBoth) {
  // Four voices start: "door1" and "gulp" at the prop, "door2" at the other object, and "paper" at
  // a bare position. Each stop below must take out only its own share of them.
  sounds->playAt("door", *prop, 1, "door1");
  sounds->playAt("door", *other, 1, "door2");
  sounds->playAt("fx", *prop, 1, "gulp");
  sounds->playAtPosition("fx", {1, 2, 3}, 1, "paper");
  // Group and object must both match: "door1" stops, while "door2" at the other object and the
  // prop's "gulp" go on.
  sounds->stopGroupAt("door", *prop);
  EXPECT_EQ(sounds->activeVoices("door"), 1);
  EXPECT_EQ(sounds->activeVoices("fx"), 2);
  sounds->stopAllAt(*prop);
  EXPECT_EQ(sounds->activeVoices("fx"), 1);  // the one at a position was not played at the prop
  sounds->stopGroup("fx");
  EXPECT_EQ(sounds->activeVoices("fx"), 0);
  EXPECT_EQ(sounds->activeVoices("door"), 1);
}

// Which door variation plays, told apart by clip length, over many plays.
std::vector<double> doorPicks(Runtime& runtime, SoundGroupManager& sounds, Object& at) {
  // Each pass starts one voice, notes the length of its clip and stops the group, so both
  // variations are free for the next pick.
  std::vector<double> picks;
  AudioWorld& world = *AudioWorld::find(runtime);
  for (int i = 0; i < 200; ++i) {
    sounds.playAt("door", at);
    auto voices = world.voices();
    // -1 marks a pass that did not leave exactly one voice. It equals neither clip length, so the
    // total of 200 checked by the caller would come up short.
    picks.push_back(voices.size() == 1 ? world.settings(voices[0])->clip->length() : -1.0);
    sounds.stopGroup("door");
  }
  return picks;
}

TEST_F(GroupsFixture, RandomPicksAreUniformAndRepeatableBySeed) {
  std::vector<double> picks = doorPicks(runtime, *sounds, *prop);
  // Comparing doubles exactly works here because 1.0 and 0.25 are both represented without
  // rounding.
  auto longOnes = std::count(picks.begin(), picks.end(), 1.0);
  auto shortOnes = std::count(picks.begin(), picks.end(), 0.25);
  EXPECT_EQ(longOnes + shortOnes, 200);
  // An even pick gives about 100 of each with a standard deviation near 7, so a bound of 60 lies
  // more than five deviations away and chance hardly ever fails it.
  EXPECT_GT(longOnes, 60);
  EXPECT_GT(shortOnes, 60);

  // No seed is passed to either runtime, so both must start from the same one. The lists are
  // compared in order, so a generator shared between runtimes would show up as a difference.
  Runtime again;
  SoundGroupManager* sounds2 = SoundGroupManager::create(again, testSet());
  EXPECT_EQ(doorPicks(again, *sounds2, *again.createObject("Prop")), picks);

  // With one variation busy, the pick always takes the free one.
  sounds->playAt("door", *prop, 1, "door1");
  // Every pass begins with "door1" busy and "door2" free. A pick that ignored busy voices would
  // get through all five passes only about once in 32 runs.
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(sounds->playAt("door", *prop));
    EXPECT_EQ(sounds->activeVoices("door"), 2);
    // Both voices were played at the prop, so this clears the two of them, and "door1" is started
    // again to restore the state the next pass needs.
    sounds->stopGroupAt("door", *prop);
    sounds->playAt("door", *prop, 1, "door1");
  }
}

TEST_F(GroupsFixture, VolumeMultipliesThroughVariationGroupAndMaster) {
  Object* ears = runtime.createObject("Ears");
  ears->addComponent<AudioListener>();
  AudioWorld& world = *AudioWorld::find(runtime);
  sounds->play("fx", 0.5f, "gulp");  // 0.5 × variation 0.8 × group 0.5
  ASSERT_EQ(world.voiceCount(), 1u);
  // The voice is looked up afresh on each call, so the same lambda serves after sounds are stopped
  // and others started. It gives -1 unless exactly one voice exists, which no expected gain
  // equals.
  auto gainOfOnly = [&] {
    auto voices = world.voices();
    return voices.size() == 1 ? world.gain(voices[0]) : -1.0f;
  };
  EXPECT_NEAR(gainOfOnly(), 0.2f, 1e-5f);
  // The new master volume must reach a voice that is already playing: 0.2 × 0.5 = 0.1.
  sounds->setMasterVolume(0.5f);
  EXPECT_NEAR(gainOfOnly(), 0.1f, 1e-5f);
  sounds->muteEverything();
  EXPECT_EQ(gainOfOnly(), 0.0f);
  EXPECT_TRUE(sounds->isGroupPlaying("fx"));  // muted sounds keep playing and keep time
  // The gain returns to 0.1, not 0.2, so muting has to leave the master volume of 0.5 as it was.
  sounds->unmuteEverything();
  EXPECT_NEAR(gainOfOnly(), 0.1f, 1e-5f);
  sounds->stopAll();

  // Music groups follow the playlist master volume instead of the master volume.
  sounds->setMasterVolume(1);
  // The two masters are given different values, 1 and 0.25, so the gain tells which one the music
  // group used.
  sounds->setPlaylistMasterVolume(0.25f);
  sounds->play("Menu");
  EXPECT_NEAR(gainOfOnly(), 0.25f, 1e-5f);
  // The clip lasts 0.25 s, so two seconds would cover it eight times over.
  runtime.stepSeconds(2);  // it loops until stopped
  EXPECT_TRUE(sounds->isGroupPlaying("Menu"));
  sounds->stopGroup("Menu");
  EXPECT_FALSE(sounds->isGroupPlaying("Menu"));

  // 3D plays roll off with the group's distances and follow the object they were played at.
  prop->transform().setPosition({2, 0, 0});
  sounds->playAt("fx", *prop, 1, "gulp");
  // 0.4 is the play volume 1 × variation 0.8 × group 0.5, with the master back at 1. The distance
  // of 2 lies between the group's limits of 1 and 11.
  EXPECT_NEAR(gainOfOnly(), 0.4f * distanceGain(2, 1, 11), 1e-5f);
  // The prop moves while the sound plays, and no step runs before the gain is read, so the gain
  // must follow the current position. 20 is beyond the maximum distance of 11, hence exactly zero.
  prop->transform().setPosition({20, 0, 0});
  EXPECT_EQ(gainOfOnly(), 0.0f);
}

TEST_F(GroupsFixture, VariationsAreAddedReplacedAndRemovedAtRunTime) {
  // This clip is handed over directly and is never put in an asset registry.
  auto recorded = AudioClip::silence(3.0, 8000);
  EXPECT_TRUE(sounds->addVariation("fx", "customSound", recorded, 1, 1));
  EXPECT_EQ(sounds->totalVoices("fx"), 4);
  EXPECT_TRUE(sounds->playAt("fx", *prop, 1, "customSound"));

  // Replacing stops what played and takes the new clip.
  auto second = AudioClip::silence(0.5, 8000);
  EXPECT_TRUE(sounds->addVariation("fx", "customSound", second, 0.5f, 1.2f));
  // The replaced variation was the only one playing in "fx", so stopping it brings the count to 0.
  EXPECT_EQ(sounds->activeVoices("fx"), 0);
  EXPECT_EQ(sounds->group("fx")->variation("customSound")->clip(), second);
  // The count stays at 4. A second entry under the same name would have made it 5.
  EXPECT_EQ(sounds->totalVoices("fx"), 4);

  EXPECT_TRUE(sounds->removeVariation("fx", "customSound"));
  EXPECT_EQ(sounds->group("fx")->variation("customSound"), nullptr);
  EXPECT_EQ(sounds->totalVoices("fx"), 3);
  // Removing a name that is already gone reports false.
  EXPECT_FALSE(sounds->removeVariation("fx", "customSound"));

  // A group that does not exist yet is made (logged) rather than losing the clip.
  log::Capture capture;
  EXPECT_TRUE(sounds->addVariation("CustomKrasue", "customSound", recorded));
  EXPECT_TRUE(capture.contains("made it"));
  EXPECT_TRUE(sounds->play("CustomKrasue"));
  // An empty name and a null clip are both refused, even though the group exists.
  EXPECT_FALSE(sounds->addVariation("fx", "", recorded));
  EXPECT_FALSE(sounds->addVariation("fx", "nothing", nullptr));
}

TEST_F(GroupsFixture, UnknownNamesLogOncePerNameAndPlayNothing) {
  log::Capture capture;
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(sounds->play("nowhere"));
    EXPECT_FALSE(sounds->playAt("fx", *prop, 1, "nothing"));
  }
  // Three attempts were made with each unknown name, yet each message may appear only once, which
  // keeps a sound asked for repeatedly from flooding the log.
  EXPECT_EQ(capture.count("Sound group \"nowhere\" does not exist"), 1);
  EXPECT_EQ(capture.count("has no variation \"nothing\""), 1);
  // Queries about an unknown group answer zero or false, so callers need not check that it exists
  // first.
  EXPECT_EQ(sounds->activeVoices("nowhere"), 0);
  EXPECT_EQ(sounds->totalVoices("nowhere"), 0);
  EXPECT_FALSE(sounds->isGroupPlaying("nowhere"));
}

TEST_F(GroupsFixture, SoundsEndWithTheManager) {
  sounds->play("fx", 1, "gulp");
  runtime.destroy(&sounds->object());
  runtime.step();
  // The world is found through the runtime because the manager is no longer there to ask. It has
  // to outlive the manager, but without the manager's voice.
  ASSERT_NE(AudioWorld::find(runtime), nullptr);
  EXPECT_EQ(AudioWorld::find(runtime)->voiceCount(), 0u);
}

TEST(SoundGroupFiles, RefuseWholeFilesWithWhereAndWhy) {
  // "c" is the one clip that resolves, so cases using it fail for the fault they name and not for
  // a missing clip.
  AssetRegistry clips;
  clips.add(AudioClip::kKind, AudioClip::silence(1.0, 8000, "c"));
  struct Case {
    const char* json;
    const char* reason;
  };
  // Each text holds one fault, and its reason is a fragment looked for inside the message. A group
  // without a name is reported by its index, "group 0", and later faults by the group's or
  // variation's name.
  const Case cases[] = {
      {"[]", "not a JSON object"},
      {R"({"groups": {}})", "\"groups\" must be a list"},
      {R"({"groups": [], "extra": 1})", "unknown field \"extra\""},
      {R"({"groups": [{"variations": []}]})", "group 0: needs \"name\""},
      {R"({"groups": [{"name": "fx", "volume": 2}]})", "group \"fx\": \"volume\" must be a number from 0 to 1"},
      {R"({"groups": [{"name": "fx"}, {"name": "fx"}]})", "group \"fx\": the name is used twice"},
      {R"({"groups": [{"name": "fx", "variations": [{"name": "a"}]}]})", "variation \"a\": needs \"clip\""},
      {R"({"groups": [{"name": "fx", "variations": [{"name": "a", "clip": "c", "voices": 0}]}]})", "\"voices\" must be a whole number"},
      {R"({"groups": [{"name": "fx", "variations": [{"name": "a", "clip": "c", "pitch": "high"}]}]})", "\"pitch\" must be a number"},
      {R"({"groups": [{"name": "fx", "variations": [{"name": "a", "clip": "c"}, {"name": "a", "clip": "c"}]}]})", "used twice in the group"},
      {R"({"groups": [{"name": "fx", "variations": [{"name": "a", "clip": "missing"}]}]})", "clip \"missing\""},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(SoundGroupSet::parse(c.json, clips, error), nullptr) << c.json;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.json << "\n  -> " << error;
  }
}

TEST(SoundGroupFiles, TheGamesGroupsLoadFromContentWithTheNamesItPlays) {
  AssetRegistry registry;
  registerAudioAssets(registry, HORROR_CONTENT_DIR);
  std::string error;
  // find returns a general asset pointer, and the cast gives null both when nothing was found and
  // when the asset is of another type.
  auto set = std::dynamic_pointer_cast<SoundGroupSet>(registry.find(SoundGroupSet::kKind, "default", error));
  ASSERT_TRUE(set) << error;
  Runtime runtime;
  SoundGroupManager* sounds = SoundGroupManager::create(runtime, set);
  // EXPECT is used in the loop so that one run lists every missing group instead of ending at the
  // first.
  for (const char* group : {"fx", "freezer", "JackO", "cupboard", "door", "shakingClose", "shakingFar", "Piano", "mmm", "Charlie",
                            "Dog", "Witch", "breathe", "CustomKrasue", "Menu", "Halloween", "Intro", "Chat"})
    EXPECT_NE(sounds->group(group), nullptr) << group;
  // Only the first pair spells out std::pair. The list takes its element type from it, and the
  // bare braces after it convert to that type.
  for (auto [group, variation] : {std::pair{"fx", "paper"}, {"fx", "gulp"}, {"fx", "cupboardOpen"}, {"fx", "static"},
                                  {"Menu", "Menu"}, {"Intro", "typing"}, {"Chat", "mmmCharlie"}})
    EXPECT_NE(sounds->group(group)->variation(variation), nullptr) << group << "/" << variation;
}

}  // namespace
}  // namespace engine
