#pragma once
// Registers the physics component types by name for scene files: "BoxCollider", "SphereCollider",
// "CapsuleCollider", "MeshCollider", "Rigidbody", "CharacterController", "RaycastVehicle".
namespace engine {

class ComponentRegistry;

void registerPhysicsComponents(ComponentRegistry& registry);

}  // namespace engine
