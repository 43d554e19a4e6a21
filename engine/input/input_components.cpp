/*
 * Binds each input component class to a string name in the registry it is given; the strings equal
 * the class names, and since scene files refer to types by them, renaming a class must leave its
 * string alone or saved scenes stop matching.
 */
#include "engine/input/input_components.h"

#include "engine/data/component_registry.h"
#include "engine/input/first_person.h"
#include "engine/input/footsteps.h"
#include "engine/input/on_screen_controls.h"
#include "engine/input/player_events.h"

namespace engine {

void registerInputComponents(ComponentRegistry& registry) {
  registry.add<OnScreenJoystick>("OnScreenJoystick");
  registry.add<OnScreenButton>("OnScreenButton");
  registry.add<TouchPad>("TouchPad");
  registry.add<DragField>("DragField");
  registry.add<TouchRegion>("TouchRegion");
  registry.add<PlayerEventHandler>("PlayerEventHandler");
  registry.add<FirstPersonInput>("FirstPersonInput");
  registry.add<FirstPersonController>("FirstPersonController");
  registry.add<FirstPersonCamera>("FirstPersonCamera");
  registry.add<Footsteps>("Footsteps");
}

}  // namespace engine
