// Scene files reach the audio components by type name, with the fields listed for them.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/audio/register_audio.h"
#include "engine/audio/sound_groups.h"
#include "engine/data/component_registry.h"
#include "engine/data/fields.h"

namespace engine {
namespace {

// Types are created through the registry by the string a scene would use, cast to the concrete
// class to prove the name leads there, and then searched for field names. hasFields asks only that
// the given names appear among listFields(c), so extra fields pass, and so does an empty list of
// names.
bool hasFields(Component& c, std::initializer_list<std::string_view> names) {
  auto fields = listFields(c);
  return std::all_of(names.begin(), names.end(), [&](std::string_view n) {
    return std::any_of(fields.begin(), fields.end(), [&](const FieldRef& f) { return f.name == n; });
  });
}

// The casts whose objects are dereferenced on the next line use ASSERT, so a null pointer ends the
// test there. The listener is checked by type alone, so EXPECT is enough for it.
TEST(AudioRegistration, EveryTypeByNameWithItsSceneFields) {
  ComponentRegistry registry;
  registerAudioComponents(registry);
  auto source = registry.create("AudioSource");
  ASSERT_TRUE(dynamic_cast<AudioSource*>(source.get()));
  EXPECT_TRUE(hasFields(*source, {"clip", "playOnAwake", "loop", "volume", "pitch", "mute", "spatialBlend", "minDistance", "maxDistance", "bus"}));
  EXPECT_TRUE(dynamic_cast<AudioListener*>(registry.create("AudioListener").get()));
  auto manager = registry.create("SoundGroupManager");
  ASSERT_TRUE(dynamic_cast<SoundGroupManager*>(manager.get()));
  EXPECT_TRUE(hasFields(*manager, {"groups", "masterVolume", "playlistMasterVolume"}));
  auto group = registry.create("SoundGroup");
  ASSERT_TRUE(dynamic_cast<SoundGroup*>(group.get()));
  EXPECT_TRUE(hasFields(*group, {"volume", "music", "minDistance", "maxDistance", "bus"}));
  auto variation = registry.create("SoundVariation");
  ASSERT_TRUE(dynamic_cast<SoundVariation*>(variation.get()));
  EXPECT_TRUE(hasFields(*variation, {"volume", "pitch", "voices", "loop"}));
}

}  // namespace
}  // namespace engine
