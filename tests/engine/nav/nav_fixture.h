#pragma once
// A two-floor level built the way the scene loader builds grey-box geometry: box colliders on
// navigation-static objects, then the scene's Built event.
//
//   floor 0   x -10..20, z -6..6, top at y 0
//   wall      x = 0 across floor 0, with a door gap at z 3..5
//   stair     twelve steps of 0.25 m along +x from x 4 to 10, at z -6..-4, up to y 3
//   floor 1   x 10..20, z -6..6, top at y 3, above floor 0 (2.8 m of headroom below)
//   ledge     an island at y 6 over x -9.5..-6.5, z -5.5..-2.5, reached by no stair
#include <gtest/gtest.h>

#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_settings.h"
#include "engine/nav/nav_world.h"
#include "engine/physics/shape_colliders.h"
#include "engine/scene/scene.h"

namespace engine::test {

inline constexpr Vec3 kWest{-5, 0, 0};       // floor 0, west of the wall
inline constexpr Vec3 kEast{5, 0, 0};        // floor 0, east of the wall
inline constexpr Vec3 kUnder{15, 0, 0};      // floor 0, under floor 1
inline constexpr Vec3 kUpstairs{15, 3, 0};   // floor 1
inline constexpr Vec3 kLedge{-8, 6, -4};     // the unreachable island

inline void addStatic(Runtime& rt, const char* name, Vec3 center, Vec3 size) {
  Object* o = rt.createObject(name);
  o->transform().setPosition(center);
  o->setNavigationStatic(true);
  o->addComponent<BoxCollider>()->size = size;
}

inline void buildTwoFloors(Runtime& rt) {
  NavWorld::of(rt);  // hooked into the scene's events from here on
  rt.beginActivationBatch();
  Object* settings = rt.createObject("Navigation");
  settings->addComponent<NavMeshSettings>();  // defaults: radius 0.5, height 2, climb 0.4, 45 degrees
  addStatic(rt, "Floor0", {5, -0.1f, 0}, {30, 0.2f, 12});
  addStatic(rt, "WallSouth", {0, 1.5f, -1.5f}, {0.2f, 3, 9});
  addStatic(rt, "WallNorth", {0, 1.5f, 5.5f}, {0.2f, 3, 1});
  for (int i = 0; i < 12; ++i) {
    float from = 4 + 0.5f * static_cast<float>(i), top = 0.25f * static_cast<float>(i + 1);
    addStatic(rt, "Step", {(from + 10) / 2, top / 2, -5}, {10 - from, top, 2});
  }
  addStatic(rt, "Floor1", {15, 2.9f, 0}, {10, 0.2f, 12});
  addStatic(rt, "Ledge", {-8, 5.9f, -4}, {3, 0.2f, 3});
  rt.endActivationBatch();
  rt.sendSceneEvent(SceneEvent::Built);
}

inline NavMeshAgent* makeAgent(Runtime& rt, const char* name, Vec3 at) {
  Object* o = rt.createObject(name);
  o->transform().setPosition(at);
  return o->addComponent<NavMeshAgent>();
}

// Steps until the agent's path is computed and it has come to rest, or `seconds` pass.
inline void walkUntilStill(Runtime& rt, NavMeshAgent& agent, double seconds = 30) {
  double end = rt.time().time() + seconds;
  rt.step();
  while (rt.time().time() < end && (agent.pathPending() || agent.velocity().length() > 0.01f)) rt.step();
}

}  // namespace engine::test
