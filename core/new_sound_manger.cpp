/*
 * Flattens the sound-group tree into two lists at scene start, then plays clips from them on a
 * source the caller supplies. The static methods reach those lists through the singleton and
 * return 0 when there is no instance. The tree's own audio sources only provide clips and are not
 * played here.
 */
#include "core/new_sound_manger.h"

#include "core/custom_singleton.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_groups.h"
#include "engine/scene/log.h"
#include "engine/scene/random.h"
#include "engine/scene/runtime.h"
#include "engine/scene/transform.h"

namespace game {

void NewSoundManger::onStart() {
  Main = runtime().find(engine::SoundGroupManager::kRootName);
  if (!Main) {
    engine::log::warnOnce("sound lookup root", std::string("Sound lookup: the scene has no object named ") +
                                                   engine::SoundGroupManager::kRootName + "; nothing can be played by name");
    return;
  }
  // Walks two levels only: children become groups, grandchildren become variations. Objects added
  // to the tree later are not picked up.
  for (engine::Transform* group : Main->transform().children()) {
    all.emplace_back(&group->object());
    for (engine::Transform* variation : group->children()) list1.emplace_back(&variation->object());
  }
}

void NewSoundManger::newsound(const std::string&) {}

int NewSoundManger::PlayOnSource(std::string_view name, engine::AudioSource& source) {
  NewSoundManger* lookup = CustomSingleton<NewSoundManger>::Instance();
  if (!lookup) return 0;
  int played = 0;
  for (auto& entry : lookup->list1) {
    if (!entry || entry->name() != name) continue;
    auto* variationSource = entry->getComponent<engine::AudioSource>();
    if (!variationSource || !variationSource->clip()) continue;
    source.playOneShot(variationSource->clip());
    // Counts only clips handed to the source: of three variations sharing the name, one without a
    // clip, the result is 2.
    ++played;
  }
  return played;
}

int NewSoundManger::PlayRandomOfGroup(std::string_view group, engine::AudioSource& source) {
  NewSoundManger* lookup = CustomSingleton<NewSoundManger>::Instance();
  if (!lookup) return 0;
  int played = 0;
  for (auto& entry : lookup->all) {
    if (!entry || entry->name() != group) continue;
    const auto& variations = entry->transform().children();
    if (variations.empty()) continue;
    // With three variations the index is 0, 1 or 2; the empty check above ensures there is an
    // element to pick.
    engine::Transform* pick = variations[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(variations.size())))];
    auto* variationSource = pick->object().getComponent<engine::AudioSource>();
    // A pick without a source or clip is not replaced by another, so the group stays silent for
    // this call even if its other variations have clips.
    if (!variationSource || !variationSource->clip()) continue;
    source.playOneShot(variationSource->clip());
    ++played;
  }
  return played;
}

}  // namespace game
