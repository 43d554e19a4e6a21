/*
 * Tells the registries which audio components exist and how to load audio assets by name. Both
 * loaders follow the same path: build the file path, read the bytes up to the size limit, then
 * decode, returning null on failure. Mixer buses are read at once, while clips and group sets are
 * read when their loaders run.
 */
#include "engine/audio/register_audio.h"

#include <string>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_groups.h"
#include "engine/audio/wav.h"
#include "engine/data/asset_files.h"
#include "engine/data/component_registry.h"

namespace engine {

namespace {
constexpr std::size_t kMaxAudioFileBytes = 32u << 20;
}  // namespace

void registerAudioComponents(ComponentRegistry& registry) {
  registry.add<AudioSource>("AudioSource");
  registry.add<AudioListener>("AudioListener");
  registry.add<SoundGroupManager>("SoundGroupManager");
  registry.add<SoundGroup>("SoundGroup");
  registry.add<SoundVariation>("SoundVariation");
}

void registerAudioAssets(AssetRegistry& registry, const std::filesystem::path& contentDir) {
  // contentDir is copied into the loader, which can run after this call has returned.
  registry.setLoader(AudioClip::kKind, [contentDir](std::string_view name, std::string& error) -> std::shared_ptr<Asset> {
    auto path = assetFilePath(contentDir, "audio", name, ".wav", error);
    std::vector<unsigned char> bytes;
    if (!path || !readAssetFile(*path, kMaxAudioFileBytes, bytes, error)) return nullptr;
    std::string why;
    auto clip = decodeWav(bytes, why);
    if (!clip) error = "bad WAV file " + path->string() + ": " + why;
    return clip;
  });
  // The set loader looks its clips up in the same registry, so the registry must stay at this
  // address as long as the loader can run.
  AssetRegistry* clips = &registry;
  registry.setLoader(SoundGroupSet::kKind, [contentDir, clips](std::string_view name, std::string& error) -> std::shared_ptr<Asset> {
    auto path = assetFilePath(contentDir, "sound_groups", name, ".json", error);
    std::vector<unsigned char> bytes;
    if (!path || !readAssetFile(*path, kMaxAudioFileBytes, bytes, error)) return nullptr;
    std::string why;
    auto set = SoundGroupSet::parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), *clips, why);
    if (!set) error = "sound groups " + path->string() + " refused: " + why;
    return set;
  });
  AudioMixer::global().loadBuses((contentDir / "audio" / "mixer.json").string());
}

}  // namespace engine
