// Scene files name the physics components and their fields; these names are the contract.
#include <string>

#include "engine/data/component_registry.h"
#include "engine/data/fields.h"
#include "engine/physics/physics_components.h"
#include "physics_fixture.h"

namespace engine::test {
namespace {

// Makes each physics component by type name from a filled registry and compares its joined field
// names with one expected string, so a field that is missing, added, renamed or reordered fails
// its row. A space follows each name, the last one too, hence the space at the end of every
// expected string.
std::string fieldNames(Component& c) {
  std::string names;
  for (const FieldRef& f : listFields(c)) names += std::string(f.name) + " ";
  return names;
}

TEST(PhysicsRegistration, EveryTypeIsMadeByNameWithItsFields) {
  ComponentRegistry registry;
  registerPhysicsComponents(registry);
  struct Case {
    const char* type;
    const char* fields;
  } cases[] = {
      {"BoxCollider", "isTrigger center size "},
      {"SphereCollider", "isTrigger center radius "},
      {"CapsuleCollider", "isTrigger center radius height direction "},
      {"MeshCollider", "isTrigger mesh convex "},
      {"Rigidbody", "mass drag angularDrag isKinematic useGravity "},
      {"CharacterController", "height radius center stepOffset slopeLimit "},
      {"RaycastVehicle",
       "wheelPositions steeredWheels drivenWheels wheelRadius suspensionRestLength suspensionStiffness suspensionDamping "
       "suspensionCompression frictionSlip rollInfluence "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    auto component = registry.create(c.type);
    // Asserted, not just expected, because the lines below dereference the component; a type that
    // cannot be made ends the test and leaves later rows unchecked.
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(component->typeName(), c.type);
    EXPECT_EQ(fieldNames(*component), c.fields);
  }
}

}  // namespace
}  // namespace engine::test
