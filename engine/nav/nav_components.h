#pragma once
// Registers the navigation component types by name for scene files: "NavMeshAgent" and
// "NavMeshSettings".
namespace engine {

class ComponentRegistry;

void registerNavComponents(ComponentRegistry& registry);

}  // namespace engine
