#pragma once
// Registers the input folder's component types by name for scene files:
// "OnScreenJoystick", "OnScreenButton", "TouchPad", "DragField", "TouchRegion",
// "PlayerEventHandler", "FirstPersonInput", "FirstPersonController", "FirstPersonCamera",
// "Footsteps".
namespace engine {

class ComponentRegistry;

void registerInputComponents(ComponentRegistry& registry);

}  // namespace engine
