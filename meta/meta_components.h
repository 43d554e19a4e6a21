#pragma once
// Registers, by class name, the meta-game components that scene files place, and the operations
// their buttons call.
namespace engine {
class ComponentRegistry;
}

namespace game {

void registerMetaComponents(engine::ComponentRegistry& registry);
// Every button and list operation of the meta game in engine::UiMethods.
void registerMetaUiMethods();

}  // namespace game
