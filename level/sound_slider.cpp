#include "level/sound_slider.h"

#include "engine/scene/runtime.h"
#include "level/pause_manager.h"

namespace game {

void SoundSlider::onStart() {
  source_ = getComponent<engine::AudioSource>();
  pause_ = runtime().findObjectOfType<PauseManager>();
}

void SoundSlider::onUpdate() {
  if (!source_) return;
  if (!pause_ && PauseManager::HasInstance()) pause_ = PauseManager::Instance();
  source_->setVolume(pause_ && pause_->isPaused ? 0.0f : OptionsSounds::VV);
}

}  // namespace game
