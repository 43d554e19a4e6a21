#include "level/sound_slider.h"

#include "core/game_state.h"
#include "engine/audio/sound_groups.h"
#include "engine/data/fields.h"
#include "engine/platform/persistence.h"
#include "engine/scene/runtime.h"
#include "engine/ui/slider.h"
#include "level/pause_manager.h"

namespace game {
namespace {

void setVolumes(float v) {
  if (auto* sounds = engine::SoundGroupManager::current()) {
    sounds->setMasterVolume(v);
    sounds->setPlaylistMasterVolume(v);
  }
}

}  // namespace

void OptionsSounds::fields(engine::Fields& f) { f("slider", slider); }

void OptionsSounds::onStart() {
  const float start = GameState::newsound.value_or(0.5f);
  if (!slider) {
    setVolumes(start);
    return;
  }
  slider->setValueWithoutNotify(start);
  setVolumes(slider->value());
  engine::Ref<OptionsSounds> self(this);
  slider->onValueChanged.addListener([self](const engine::UiValue& v) {
    if (auto* f = std::get_if<float>(&v); f && self) self->OnValueChanged(*f);
  });
}

void OptionsSounds::onUpdate() {
  if (slider) VV = slider->value();
}

void OptionsSounds::OnValueChanged(float v) {
  GameState::newsound = v;
  engine::plainPrefs().setFloat("musicVolume", v);
  // The cache too, so the next level starts its music at this volume as stored.
  GameState::musicVolume = v;
  setVolumes(v);
}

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
