// Scene files name the navigation components and their fields; these names are the contract.
#include <string>

#include "engine/data/component_registry.h"
#include "engine/data/fields.h"
#include "engine/nav/nav_components.h"
#include "nav_fixture.h"

namespace engine::test {
namespace {

// Makes the listed components by name from a fresh registry and compares their field names, joined
// in listing order, so a renamed, missing, extra or reordered field fails.
TEST(NavRegistration, EveryTypeIsMadeByNameWithItsFields) {
  ComponentRegistry registry;
  registerNavComponents(registry);
  struct Case {
    const char* type;
    const char* fields;
  } cases[] = {
      {"NavMeshAgent", "speed acceleration angularSpeed stoppingDistance baseOffset radius height autoBraking updateRotation "},
      {"NavMeshSettings", "agentRadius agentHeight agentClimb agentSlope cellSize "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    auto component = registry.create(c.type);
    // Stops here on null, since the field listing below dereferences the component.
    ASSERT_NE(component, nullptr);
    std::string names;
    // The last name gets a space too, so the expected strings must end in one.
    for (const FieldRef& f : listFields(*component)) names += std::string(f.name) + " ";
    EXPECT_EQ(names, c.fields);
  }
}

}  // namespace
}  // namespace engine::test
