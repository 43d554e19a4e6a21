/*
 * Ties two component types to the names scene files use, so renaming a string breaks scenes
 * holding it.
 */
#include "engine/nav/nav_components.h"

#include "engine/data/component_registry.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_settings.h"

namespace engine {

void registerNavComponents(ComponentRegistry& registry) {
  registry.add<NavMeshAgent>("NavMeshAgent");
  registry.add<NavMeshSettings>("NavMeshSettings");
}

}  // namespace engine
