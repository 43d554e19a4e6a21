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
  // Written only when it changes: a level's props carry dozens of these, and each write reaches
  // the mixer.
  const float volume = pause_ && pause_->isPaused ? 0.0f : OptionsSounds::VV;
  if (source_->volume() != volume) source_->setVolume(volume);
}

}  // namespace game
