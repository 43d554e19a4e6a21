#pragma once
// Registers, by class name, the desktop scenes' components that scene files place, and the
// operations their buttons and sliders call.
namespace engine {
class ComponentRegistry;
}

namespace game {

void registerScenesComponents(engine::ComponentRegistry& registry);
void registerScenesUiMethods();

}  // namespace game
