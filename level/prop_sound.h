#pragma once
// The audio source a prop plays its own sounds on. Props add it to their object when their scene
// starts, together with a SoundSlider (level/sound_slider.h) that keeps it at the player's effects
// volume and silent while the game is paused. It does not play on its own.
#include "engine/audio/audio_source.h"
#include "engine/scene/object.h"

namespace game {

// Full 3D blend, heard from `minDistance` on and gone at `maxDistance` (metres).
engine::AudioSource* addPropSource(engine::Object& object, float minDistance = 0.62f, float maxDistance = 1.67f);
// The source's default settings (heard alike everywhere).
engine::AudioSource* addPlainPropSource(engine::Object& object);

}  // namespace game
