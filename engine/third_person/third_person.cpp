#include "engine/third_person/third_person.h"

#include "engine/data/component_registry.h"
#include "engine/data/fields.h"

namespace engine {

void ThirdPersonMovement::fields(Fields& f) {
  f("moveSpeedMultiplier", moveSpeedMultiplier);
  f("jumpPower", jumpPower);
}

void registerThirdPersonComponents(ComponentRegistry& registry) {
  registry.add<ThirdPersonMovement>("ThirdPersonMovement");
  registry.add<ThirdPersonBasicBehaviour>("ThirdPersonBasicBehaviour");
}

}  // namespace engine
