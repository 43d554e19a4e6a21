/*
 * Ties the names used in scene files to the component classes, and the HUD meat button's action to
 * its method. It holds no state; the registry passed in receives the component entries.
 */
#include "enemies/enemy_components.h"

#include "engine/data/component_registry.h"
#include "engine/ui/ui_methods.h"
#include "enemies/activate_enemy.h"
#include "enemies/charlie_dog_witch.h"
#include "enemies/custom_krasue_face.h"
#include "enemies/dog_meat.h"
#include "enemies/door_trigger.h"
#include "enemies/double_krasue.h"
#include "enemies/enemy_manager.h"
#include "enemies/enemy_sounds.h"
#include "enemies/krasue_manager.h"
#include "enemies/nav_agent.h"
#include "enemies/navmesh_tilt.h"
#include "enemies/new_custom_enemy.h"
#include "enemies/persistent_custom_krasue_audio.h"
#include "enemies/running_pumpkin.h"

namespace game {

// Each string is the key a scene file uses, so renaming a class must leave its string alone unless
// the scenes change too. A new enemy component needs its include above and a line here.
void registerEnemyComponents(engine::ComponentRegistry& registry) {
  registry.add<KrasueManager>("KrasueManager");
  registry.add<DoorTrigger>("DoorTrigger");
  registry.add<EnemyManager>("EnemyManager");
  registry.add<EnemySounds>("EnemySounds");
  registry.add<EnemyCustomSounds>("EnemyCustomSounds");
  registry.add<PersistentCustomKrasueAudio>("PersistentCustomKrasueAudio");
  registry.add<CustomKrasueFace>("CustomKrasueFace");
  registry.add<ForceKrasueJawToShut>("ForceKrasueJawToShut");
  registry.add<RotateAccordingToNavmeshCurvature>("RotateAccordingToNavmeshCurvature");
  registry.add<ActivateEnemy>("ActivateEnemy");
  registry.add<CharlieManager>("CharlieManager");
  registry.add<DogManager>("DogManager");
  registry.add<WitchManager>("WitchManager");
  registry.add<CharliePortal>("CharliePortal");
  registry.add<KrasueManagerDul>("KrasueManagerDul");
  registry.add<DoubleEX>("DoubleEX");
  registry.add<Meat>("Meat");
  registry.add<MeatDogTrigger>("MeatDogTrigger");
  registry.add<MeatManager>("MeatManager");
  registry.add<RunningPumpkinFSM>("RunningPumpkinFSM");
  registry.add<RunningPumpkinPickup>("RunningPumpkinPickup");
  registry.add<NewCustomEnemy>("NewCustomEnemy");
  registry.add<NavAgent>("NavAgent");
  registry.add<Patrol>("Patrol");
  // This entry goes to the UI method table rather than to the registry: it pairs the class and
  // method names with the member pointer, so LeaveMeat can be found by text.
  engine::UiMethods::add<MeatManager>("MeatManager", "LeaveMeat", &MeatManager::LeaveMeat);
}

}  // namespace game
