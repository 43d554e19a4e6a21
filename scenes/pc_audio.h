#pragma once
// The keyboard-and-mouse menu's sound: the music and effects levels and the buttons' sounds.
//
// AudioManager drives the mixer's exposed levels "musicVolume" and "sfxVolume" (decibels, the
// buses of content/audio/mixer.json) from two sliders, and keeps them in the preferences
// "pcMusicVolume" and "sfxVolume" (decibels, default 0). The music level is kept apart from the
// phone game's "musicVolume", which holds a 0..1 volume in the same store.
//   scene start: the mixer takes the stored levels;  enabled: the sliders show them;
//   slider moved: the mixer follows;                 disabled (or scene left): stored and saved.
//
// ButtonClicks plays a hover sound when the mouse comes over its UI element and a click sound when
// it is clicked, both once on its audio source.
#include <memory>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/ui/pointer_events.h"

namespace engine {
class AudioClip;
class AudioSource;
class Slider;
}  // namespace engine

namespace game {

inline constexpr const char* kPcMusicVolumeKey = "pcMusicVolume";
inline constexpr const char* kPcSfxVolumeKey = "sfxVolume";

class AudioManager : public engine::Component {
 public:
  engine::Ref<engine::Slider> musicSlider, sfxSlider;

  void SetMusicVolume(float decibels);
  void SetSfxVolume(float decibels);

  void fields(engine::Fields& f) override;
  void onStart() override;
  void onEnable() override;
  void onDisable() override;
};

class ButtonClicks : public engine::Component, public engine::UiPointerHandler {
 public:
  engine::Ref<engine::AudioSource> clickSource;
  std::shared_ptr<engine::AudioClip> hoverSound, clickSound;

  void fields(engine::Fields& f) override;
  void onUiPointerEnter(const engine::UiPointerEvent&) override;
  void onUiClick(const engine::UiPointerEvent&) override;
};

}  // namespace game
