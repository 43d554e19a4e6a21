#pragma once
// Registers, by class name, the progression components that scene files place, and the operations
// their buttons call.
namespace engine {
class ComponentRegistry;
}

namespace game {

void registerAdditionsComponents(engine::ComponentRegistry& registry);
void registerAdditionsUiMethods();

}  // namespace game
