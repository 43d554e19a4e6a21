#pragma once
// Registration of the monsters' components for scene files.
namespace engine {
class ComponentRegistry;
}

namespace game {

// Every enemy component type, by its class name: "KrasueManager", "EnemyManager", "EnemySounds",
// "EnemyCustomSounds", "PersistentCustomKrasueAudio", "RotateAccordingToNavmeshCurvature",
// "ActivateEnemy".
void registerEnemyComponents(engine::ComponentRegistry& registry);

}  // namespace game
