#pragma once
// The player's recorded voice for the custom Krasue (the enemy choice Custom): the menu's recorder
// stores the clip here and the level's enemy sounds play it. Reached through
// CustomSingleton<PersistentCustomKrasueAudio>::Instance(); empty means no recording was made.
//
// The holder keeps its object across scene loads from its start, and starts empty: the menu scene
// has to hold it from its own start, so that a recording is not cleared by a holder that the
// recording itself made. The recorder belongs to the menu's custom Krasue window.
#include <memory>

#include "core/custom_singleton.h"
#include "engine/audio/audio_clip.h"
#include "engine/scene/runtime.h"

namespace game {

class PersistentCustomKrasueAudio : public CustomSingleton<PersistentCustomKrasueAudio> {
 public:
  std::shared_ptr<engine::AudioClip> customKrasueSound;

  const std::shared_ptr<engine::AudioClip>& GetCustomKrasueSound() const { return customKrasueSound; }
  void SetCustomKrasueSound(std::shared_ptr<engine::AudioClip> clip) { customKrasueSound = std::move(clip); }

  void fields(engine::Fields& /*f*/) override {}  // the clip is never scene data
  void onStart() override {
    runtime().keepOnLoad(&object());
    customKrasueSound.reset();
  }
};

}  // namespace game
