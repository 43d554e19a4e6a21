/*
 * Gives a prop an AudioSource that does not play on awake, with a SoundSlider beside it,
 * optionally placed in space.
 */
#include "level/prop_sound.h"

#include "level/sound_slider.h"

namespace game {

engine::AudioSource* addPlainPropSource(engine::Object& object) {
  auto* source = object.addComponent<engine::AudioSource>();
  source->setPlayOnAwake(false);
  object.addComponent<SoundSlider>();
  return source;
}

engine::AudioSource* addPropSource(engine::Object& object, float minDistance, float maxDistance) {
  auto* source = addPlainPropSource(object);
  // Fully spatial, so the distances below matter.
  source->setSpatialBlend(1);
  source->setMinDistance(minDistance);
  source->setMaxDistance(maxDistance);
  return source;
}

}  // namespace game
