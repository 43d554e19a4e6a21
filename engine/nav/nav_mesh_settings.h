#pragma once
// A scene's settings for building its navigation mesh: one per scene, on any object.
// Scene fields (metres, degrees): "agentRadius" (0.5), "agentHeight" (2), "agentClimb" (0.4),
// "agentSlope" (45), "cellSize" (0.2). Out-of-range values are clamped with a warning:
// radius 0..5, height 0.1..10, climb 0..5, slope 0..89, cell size 0.05..1.
#include "engine/nav/nav_world.h"
#include "engine/scene/component.h"

namespace engine {

class NavMeshSettings : public Component {
 public:
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float agentClimb = 0.4f;
  float agentSlope = 45.0f;
  float cellSize = 0.2f;

  // The values, clamped to their ranges.
  NavBuildSettings settings() const;
  void fields(Fields& f) override;
};

}  // namespace engine
