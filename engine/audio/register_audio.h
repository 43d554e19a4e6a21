#pragma once
// Registration of the audio module with the engine's registries.
#include <filesystem>

namespace engine {

class ComponentRegistry;
class AssetRegistry;

// "AudioSource", "AudioListener", "SoundGroupManager", "SoundGroup", "SoundVariation".
void registerAudioComponents(ComponentRegistry& registry);

// Loaders for audio clips ("audio": contentDir/audio/NAME.wav) and sound-group sets
// ("soundgroups": contentDir/sound_groups/NAME.json), and the mixer's buses from
// contentDir/audio/mixer.json when that file exists. Files larger than 32 MB are refused.
void registerAudioAssets(AssetRegistry& registry, const std::filesystem::path& contentDir);

}  // namespace engine
