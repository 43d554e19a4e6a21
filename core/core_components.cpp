#include "core/core_components.h"

#include "core/build_switches.h"
#include "core/debug_gizmos.h"
#include "core/message_bus.h"
#include "engine/data/component_registry.h"

namespace game {

void registerCoreComponents(engine::ComponentRegistry& registry) {
  registry.add<BusCleaner>("BusCleaner");

  registry.add<PCOnly>("PCOnly");
  registry.add<PlatformDependentActivation>("PlatformDependentActivation");
  registry.add<Switch>("Switch");
  registry.add<China>("China");
  registry.add<Quit>("Quit");

  registry.add<ColliderGizmo>("ColliderGizmo");
  registry.add<DebugDrawSphereGizmo>("DebugDrawSphereGizmo");
  registry.add<DrawCollider>("DrawCollider");
  registry.add<DrawInteractable>("DrawInteractable");
  registry.add<DrawLight>("DrawLight");
  registry.add<DrawMassColliders>("DrawMassColliders");
}

}  // namespace game
