#pragma once
// Registration of the monsters' components for scene files.
namespace engine {
class ComponentRegistry;
}

namespace game {

// Every enemy component type, by its class name: "KrasueManager", "EnemyManager", "EnemySounds",
// "EnemyCustomSounds", "PersistentCustomKrasueAudio", "CustomKrasueFace", "ForceKrasueJawToShut", "RotateAccordingToNavmeshCurvature",
// "ActivateEnemy", the other monsters ("CharlieManager", "DogManager", "WitchManager",
// "KrasueManagerDul", "NewCustomEnemy", "RunningPumpkinFSM", "NavAgent", "Patrol") and what goes
// with them ("CharliePortal", "DoubleEX", "Meat", "MeatDogTrigger", "MeatManager",
// "RunningPumpkinPickup").
void registerEnemyComponents(engine::ComponentRegistry& registry);

}  // namespace game
