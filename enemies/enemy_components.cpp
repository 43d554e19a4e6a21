#include "enemies/enemy_components.h"

#include "engine/data/component_registry.h"
#include "enemies/activate_enemy.h"
#include "enemies/door_trigger.h"
#include "enemies/enemy_manager.h"
#include "enemies/enemy_sounds.h"
#include "enemies/krasue_manager.h"
#include "enemies/navmesh_tilt.h"
#include "enemies/persistent_custom_krasue_audio.h"

namespace game {

void registerEnemyComponents(engine::ComponentRegistry& registry) {
  registry.add<KrasueManager>("KrasueManager");
  registry.add<DoorTrigger>("DoorTrigger");
  registry.add<EnemyManager>("EnemyManager");
  registry.add<EnemySounds>("EnemySounds");
  registry.add<EnemyCustomSounds>("EnemyCustomSounds");
  registry.add<PersistentCustomKrasueAudio>("PersistentCustomKrasueAudio");
  registry.add<RotateAccordingToNavmeshCurvature>("RotateAccordingToNavmeshCurvature");
  registry.add<ActivateEnemy>("ActivateEnemy");
}

}  // namespace game
