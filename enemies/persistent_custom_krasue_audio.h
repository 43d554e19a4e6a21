#pragma once
// The player's recorded voice for the custom Krasue (the enemy choice Custom): the menu's recorder
// stores the clip here and the level's enemy sounds play it. Reached through
// CustomSingleton<PersistentCustomKrasueAudio>::Instance(); empty means no recording was made.
//
// The recorder itself, and keeping the holder's object across scene loads, belong to the menu's
// custom Krasue window; the level only reads the clip.
#include <memory>

#include "core/custom_singleton.h"
#include "engine/audio/audio_clip.h"

namespace game {

class PersistentCustomKrasueAudio : public CustomSingleton<PersistentCustomKrasueAudio> {
 public:
  std::shared_ptr<engine::AudioClip> customKrasueSound;

  const std::shared_ptr<engine::AudioClip>& GetCustomKrasueSound() const { return customKrasueSound; }
  void SetCustomKrasueSound(std::shared_ptr<engine::AudioClip> clip) { customKrasueSound = std::move(clip); }
};

}  // namespace game
