#pragma once
// The radar display: a dial on the HUD showing one blip per tracked object around a centre.
//
// A RadarBlip sits on each tracked object; the blip shows while the component is enabled and its
// object is active (code switches blips on and off with setEnabled). The RadarDisplay sits on the
// dial's object and works out, when asked, where each shown blip lies relative to its centre
// object (usually the player's camera): metres to the right and ahead of the centre's heading,
// the height difference beside. The renderer draws those contacts; nothing here runs per frame.
//
// Scene fields: RadarBlip "color" (white); RadarDisplay "center" (an object; none: no contacts),
// "range" (30 m; contacts farther away, measured across the floor, are left out).
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/math.h"

namespace engine {

class ComponentRegistry;
class Object;

class RadarBlip : public Component {
 public:
  Color color = Color::white();
  void fields(Fields& f) override;
};

struct RadarContact {
  RadarBlip* blip = nullptr;  // valid until the scene changes; keep a Ref beyond that
  Vec2 offset{};              // metres: x to the centre's right, y ahead of it
  float height = 0;           // metres above the centre (negative: below)
};

class RadarDisplay : public Component {
 public:
  Ref<Object> center;
  float range = 30.0f;

  // The shown blips within range, in scene order.
  std::vector<RadarContact> contacts() const;
  void fields(Fields& f) override;
};

// Registers "RadarBlip" and "RadarDisplay" for scene files.
void registerRadarComponents(ComponentRegistry& registry);

}  // namespace engine
