#pragma once
// Registers, by class name, the meta-game components that scene files place.
namespace engine {
class ComponentRegistry;
}

namespace game {

void registerMetaComponents(engine::ComponentRegistry& registry);

}  // namespace game
