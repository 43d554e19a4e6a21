#pragma once
// Registration of level play for scene files and HUD controls.
namespace engine {
class ComponentRegistry;
}

namespace game {

// Names the game's own physics layers: 8 "Interactable" (what a tap can reach), 9 "LocalPlayer",
// 10 "Enemy", 11 "Weapon". Before any scene file is read, since files name layers.
void defineGameLayers();
// Every level component type, by its class name.
void registerLevelComponents(engine::ComponentRegistry& registry);
// The atmosphere's components (lights, blackouts, scares, HUD hiders, ...); part of the above.
void registerAtmosphereComponents(engine::ComponentRegistry& registry);
// The operations the level's buttons may call (engine/ui/ui_methods.h), by component type name
// and method name: the pause menu, the revive and more-Varnels windows, and the scene controls.
void registerLevelUiMethods();

}  // namespace game
