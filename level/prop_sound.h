#pragma once
// The audio source a prop adds to itself when its scene starts: not playing on its own, with the
// effects-volume follower (SoundSlider) beside it. A 3D source has full spatial blend and the
// given roll-off distances (the props' usual 0.62 to 1.67 m unless they say otherwise); a 2D one
// keeps the source's defaults.
#include "engine/audio/audio_source.h"
#include "engine/scene/object.h"

namespace game {

inline constexpr float kPropMinDistance = 0.62f;
inline constexpr float kPropMaxDistance = 1.67f;

engine::AudioSource* addPropSource(engine::Object& object, float minDistance = kPropMinDistance,
                                   float maxDistance = kPropMaxDistance);
engine::AudioSource* addPlainPropSource(engine::Object& object);

}  // namespace game
