#pragma once
// The third-person character rig's movement pieces, as far as the game switches them.
//
// A third-person rig carries a ThirdPersonMovement (the walking: how fast and how high the
// character goes) and a ThirdPersonBasicBehaviour (the idle and turning behaviour), both driven
// through the rig's animator floats "Speed", "H" and "V". The game finds them on a character,
// switches them off for cut scenes and tunes the walk; the third-person scenes bring the walking
// itself. Disabling either component is the switch: a disabled piece leaves the rig alone.
//
// Scene fields: ThirdPersonMovement "moveSpeedMultiplier" (1), "jumpPower" (7 m/s);
// ThirdPersonBasicBehaviour has none beyond its enabled flag.
#include "engine/scene/component.h"

namespace engine {

class ComponentRegistry;

class ThirdPersonMovement : public Component {
 public:
  float moveSpeedMultiplier = 1.0f;
  float jumpPower = 7.0f;
  void fields(Fields& f) override;
};

class ThirdPersonBasicBehaviour : public Component {};

// Registers "ThirdPersonMovement" and "ThirdPersonBasicBehaviour" for scene files.
void registerThirdPersonComponents(ComponentRegistry& registry);

}  // namespace engine
