/*
 * Binds seven collider, body and vehicle classes to string keys in the registry the caller passes
 * in, keeping no state of its own.
 */
#include "engine/physics/physics_components.h"

#include "engine/data/component_registry.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/raycast_vehicle.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_colliders.h"

namespace engine {

void registerPhysicsComponents(ComponentRegistry& registry) {
  // The keys are literals, not derived from the types: renaming a class leaves its key alone,
  // while editing a string changes the name scene files must use.
  registry.add<BoxCollider>("BoxCollider");
  registry.add<SphereCollider>("SphereCollider");
  registry.add<CapsuleCollider>("CapsuleCollider");
  registry.add<MeshCollider>("MeshCollider");
  registry.add<Rigidbody>("Rigidbody");
  registry.add<CharacterController>("CharacterController");
  registry.add<RaycastVehicle>("RaycastVehicle");
}

}  // namespace engine
