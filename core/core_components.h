#pragma once
// Registers, by class name, every component of the core framework that scene files place.
namespace engine {
class ComponentRegistry;
}

namespace game {

void registerCoreComponents(engine::ComponentRegistry& registry);

}  // namespace game
