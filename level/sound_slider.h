#pragma once
// Audio sources that follow the player's effects volume.
//
// A SoundSlider sits beside an AudioSource (props add both when their scene starts) and sets the
// source's volume every frame: 0 while the level is paused (PauseManager::isPaused), otherwise the
// effects level OptionsSounds::VV, which the settings screen keeps at its sound slider's value.
// A scene without a pause manager is never paused (the follower does not make one).
#include "engine/audio/audio_source.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace game {

struct OptionsSounds {
  // The effects level shared by every SoundSlider, 0..1. It starts at the settings screen's
  // starting value of its sound slider (GameState::newsound), so sounds are heard before the
  // settings screen was ever shown.
  static inline float VV = 0.5f;
};

class PauseManager;

class SoundSlider : public engine::Component {
 public:
  void onStart() override;
  void onUpdate() override;

 private:
  engine::Ref<engine::AudioSource> source_;
  engine::Ref<PauseManager> pause_;
};

}  // namespace game
