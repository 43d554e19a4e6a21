/*
 * Carries the menu's music and effects levels between the preferences, the mixer and two sliders,
 * and plays button sounds. The mixer holds the live level: the setters write to it alone, and
 * onDisable reads it back for storing, so the sliders are not consulted when saving.
 */
#include "scenes/pc_audio.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/data/fields.h"
#include "engine/platform/persistence.h"
#include "engine/ui/slider.h"

namespace game {
namespace {

constexpr const char* kMusicParameter = "musicVolume";
constexpr const char* kSfxParameter = "sfxVolume";

}  // namespace

void AudioManager::fields(engine::Fields& f) {
  f("musicSlider", musicSlider);
  f("sfxSlider", sfxSlider);
}

void AudioManager::onStart() {
  auto& mixer = engine::AudioMixer::global();
  // A level that was never stored falls back to 0 dB, which leaves the loudness unchanged.
  mixer.setParameter(kMusicParameter, engine::plainPrefs().getFloat(kPcMusicVolumeKey, 0.0f));
  mixer.setParameter(kSfxParameter, engine::plainPrefs().getFloat(kPcSfxVolumeKey, 0.0f));
}

void AudioManager::onEnable() {
  if (engine::Slider* s = musicSlider.get()) s->setValue(engine::plainPrefs().getFloat(kPcMusicVolumeKey, 0.0f));
  if (engine::Slider* s = sfxSlider.get()) s->setValue(engine::plainPrefs().getFloat(kPcSfxVolumeKey, 0.0f));
}

void AudioManager::SetMusicVolume(float decibels) { engine::AudioMixer::global().setParameter(kMusicParameter, decibels); }
void AudioManager::SetSfxVolume(float decibels) { engine::AudioMixer::global().setParameter(kSfxParameter, decibels); }

void AudioManager::onDisable() {
  auto& mixer = engine::AudioMixer::global();
  float level = 0;
  // When the mixer cannot supply a level, the stored preference stays as it was instead of taking
  // whatever `level` holds at that moment.
  if (mixer.getParameter(kMusicParameter, level)) engine::plainPrefs().setFloat(kPcMusicVolumeKey, level);
  if (mixer.getParameter(kSfxParameter, level)) engine::plainPrefs().setFloat(kPcSfxVolumeKey, level);
  engine::plainPrefs().save();
}

void ButtonClicks::fields(engine::Fields& f) {
  f("clickSource", clickSource);
  f("hoverSound", hoverSound);
  f("clickSound", clickSound);
}

void ButtonClicks::onUiPointerEnter(const engine::UiPointerEvent&) {
  // The source and the clip are both optional; with either one missing, the event passes silently.
  if (engine::AudioSource* s = clickSource.get(); s && hoverSound) s->playOneShot(hoverSound);
}

void ButtonClicks::onUiClick(const engine::UiPointerEvent&) {
  if (engine::AudioSource* s = clickSource.get(); s && clickSound) s->playOneShot(clickSound);
}

}  // namespace game
