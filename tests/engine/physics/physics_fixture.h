#pragma once
// Small worlds built in code for the physics tests.
#include <gtest/gtest.h>

#include "engine/physics/physics_world.h"
#include "engine/physics/shape_colliders.h"
#include "engine/scene/scene.h"

namespace engine::test {

inline void expectNear(Vec3 a, Vec3 b, float tolerance = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

// An object placed before its collider joins, as a scene file places it.
inline Object* makeObject(Runtime& rt, const char* name, Vec3 position, int layer = 0) {
  Object* o = rt.createObject(name);
  o->transform().setPosition(position);
  o->setLayer(layer);
  return o;
}

inline BoxCollider* addBox(Object* o, Vec3 size, bool trigger = false) {
  auto* c = o->addComponent<BoxCollider>();
  c->size = size;
  c->isTrigger = trigger;
  return c;
}

inline BoxCollider* makeBox(Runtime& rt, const char* name, Vec3 position, Vec3 size, int layer = 0, bool trigger = false) {
  return addBox(makeObject(rt, name, position, layer), size, trigger);
}

}  // namespace engine::test
