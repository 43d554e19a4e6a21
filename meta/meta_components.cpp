#include "meta/meta_components.h"

#include "engine/data/component_registry.h"
#include "meta/game_settings.h"
#include "meta/sound_slider.h"

namespace game {

void registerMetaComponents(engine::ComponentRegistry& registry) {
  registry.add<GameSettings>("GameSettings");
  registry.add<GameManager>("GameManager");
  registry.add<SoundSlider>("SoundSlider");
}

}  // namespace game
